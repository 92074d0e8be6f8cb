// What the tests of the attribute wire forms share: a spec from JSON text, a table of refusals
// checked against one builder, and a rectangle in a drawing whose setter swap is undone and redone.
#pragma once

#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/UndoManager.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <memory>
#include <span>

namespace velloran::test {

// Any JSON value, scalars included.
inline QJsonValue apiSpecJson(const char *text)
{
    return QJsonDocument::fromJson(QByteArray("[") + text + "]").array().at(0);
}

struct ApiSpecRefusal {
    const char *name;
    QByteArray spec;
    int status;
    const char *message;
};

// Build(spec, &status, &message) answers what it made; each row must make nothing and give its
// status and message.
template <class Build>
void expectApiSpecRefusals(std::span<const ApiSpecRefusal> rows, Build build)
{
    for (const ApiSpecRefusal &row : rows) {
        SCOPED_TRACE(row.name);
        int status = -1;
        QString message;
        EXPECT_FALSE(build(apiSpecJson(row.spec.constData()), &status, &message));
        EXPECT_EQ(status, row.status);
        EXPECT_EQ(message, QString::fromUtf8(row.message));
    }
}

// A 10 by 10 rectangle on the loaded layer of a new drawing.
struct ApiSpecDrawing {
    std::shared_ptr<CLVDocument> document = std::make_shared<CLVDocument>();
    std::shared_ptr<CLVRectangle> rectangle = std::make_shared<CLVRectangle>();

    ApiSpecDrawing()
    {
        auto layer = std::make_shared<CLVLayer>();
        layer->setLayerLoaded(true);
        document->addLayer(layer);
        rectangle->bezCreateWithRect(Rect(0, 0, 10, 10));
        layer->addGraphic(rectangle);
    }

    // Set(made) in one undo group over an empty history; undo must give back what Get answered
    // before, and redo the made one.
    template <class Set, class Get>
    void expectSwapUndoes(Set set, Get get)
    {
        const auto before = get();
        document->undoManager().removeAllActions();
        document->undoManager().beginUndoGrouping();
        const auto made = set();
        document->undoManager().endUndoGrouping();
        EXPECT_EQ(get(), made);
        ASSERT_TRUE(document->undoManager().undo());
        EXPECT_EQ(get(), before);
        ASSERT_TRUE(document->undoManager().redo());
        EXPECT_EQ(get(), made);
    }
};

} // namespace velloran::test
