#include "FuzzEntries.h"

#include "model/kinds/ModelKinds.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace velloran::fuzz {

void startFuzzTargets()
{
    // Drawings read as the program reads them: the model's kinds are registered first.
    registerModelKinds();
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The fuzzer's own options are no concern of Qt's: the application sees only a name.
    static int argc = 1;
    static char name[] = "velloran_fuzz";
    static char *argv[] = {name, nullptr};
    // Never destroyed: torn down at exit, Qt's font caches lose the FreeType faces its engines
    // opened, which the leak check at exit then reports though each was made once a face.
    static QGuiApplication *application = new QGuiApplication(argc, argv);
    (void)application;
}

} // namespace velloran::fuzz
