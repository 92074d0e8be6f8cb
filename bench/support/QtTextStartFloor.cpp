// The floor under a converter run that measures text: a Qt program that starts a
// QGuiApplication on the offscreen platform, as the converter does, measures one word in a font
// (fontconfig's configuration read, Qt's font database filled, the face opened) and ends. Built
// and timed beside the converter by small_pdf_apart_figure.py --floor; not part of the build.
//
//     QtTextStartFloor [FAMILY]    (Helvetica unless given: the family fontconfig resolves it to)
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString family = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("Helvetica");
    int applicationArgc = 1;
    QGuiApplication application(applicationArgc, argv);
    QFont font(family);
    font.setPointSizeF(11);
    return QFontMetricsF(font).horizontalAdvance(QStringLiteral("Velloran")) > 0 ? 0 : 1;
}
