// The application-object test executable runs its tests inside the program's own application
// object, as the program does.
#include "app/CSkarnelApp.h"

#include "common/TestMain.h"

QCoreApplication* createTestApplicationObject(int& argc, char** argv)
{
    return new CSkarnelApp(argc, argv);
}

void destroyTestApplicationObject(QCoreApplication* app)
{
    delete app;
}
