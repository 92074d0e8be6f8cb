// The view inside the layers drawer's scroll view that carries the table and the controls below
// it. It draws a thin outline half a point outside the table, with its corners cut, in the
// separator colour, except while the table has the focus (its focus frame marks it then).
#pragma once

#include <QWidget>

#include <functional>

namespace velloran {

class CLVLayersTableView;

class CLVLayerContainerView : public QWidget {
public:
    using MainQuery = std::function<bool()>;

    explicit CLVLayerContainerView(QWidget *parent = nullptr);
    void setTableView(CLVLayersTableView *table) { table_ = table; }
    // Whether the drawing's window is main; none counts as main.
    void setWindowIsMainQuery(MainQuery query) { windowIsMain_ = std::move(query); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // A child of this view: it lives no longer than the view.
    CLVLayersTableView *table_ = nullptr;
    MainQuery windowIsMain_;
};

} // namespace velloran
