#pragma once
// AppSingleton: the one question every layer may ask of the application object: is this the only
// running instance of the program? The application object implements it and installs itself as the
// process-wide instance while it exists (null before and after).
//
// Threads: main thread only.
class AppSingleton
{
public:
    virtual ~AppSingleton() = default;

    /// True exactly when the table of running instances holds one entry (this one).
    virtual bool isSingleInstance() = 0;

    /// The process-wide instance, or null.
    static AppSingleton* instance();
    static void setInstance(AppSingleton* singleton);
};
