#pragma once
// The benchmarks that need Qt's event machinery share one application object, made on first use
// and kept to the end: a QCoreApplication, or for a bench that builds widgets a QApplication
// (instance<QApplication>(), the bench including <QApplication>) on the offscreen platform. The
// first call's program name is the application's.
#include <QCoreApplication>

#include <string>
#include <type_traits>

namespace BenchApplication {

template <class App = QCoreApplication>
App& instance(const char* programName = "lumarel_bench")
{
    static int argc = 1;
    static std::string name = programName;
    static char* argv[] = {name.data(), nullptr};
    static App* app = [] {
        if (QCoreApplication::instance() != nullptr)
            return static_cast<App*>(nullptr);
        if constexpr (!std::is_same_v<App, QCoreApplication>)
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return new App(argc, argv);
    }();
    return app != nullptr ? *app : *qobject_cast<App*>(QCoreApplication::instance());
}

} // namespace BenchApplication
