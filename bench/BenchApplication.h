#pragma once
// The benchmarks that need Qt's event machinery share one application object, made on first use.
#include <QCoreApplication>

namespace BenchApplication {

inline QCoreApplication& instance()
{
    static int argc = 1;
    static char name[] = "lumarel_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return app ? *app : *QCoreApplication::instance();
}

} // namespace BenchApplication
