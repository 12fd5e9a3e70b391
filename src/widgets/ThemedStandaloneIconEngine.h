#pragma once
// ThemedStandaloneIconEngine: draws a single image of the resources, ":/res/light/<file>" or
// ":/res/dark/<file>" by the scheme in effect. A missing file paints nothing.
//
// Threads: GUI thread only.
#include "widgets/ThemedIconEngineBase.h"

#include <QString>

class ThemedStandaloneIconEngine : public ThemedIconEngineBase
{
public:
    explicit ThemedStandaloneIconEngine(QString fileName) : fileName(std::move(fileName)) {}

    QString key() const override { return QStringLiteral("ThemedStandaloneIconEngine"); }
    QIconEngine* clone() const override { return new ThemedStandaloneIconEngine(*this); }

protected:
    QIcon build(bool darkVariant) const override;

private:
    ThemedStandaloneIconEngine(const ThemedStandaloneIconEngine&) = default;

    QString fileName;
};

/// An icon on a new ThemedStandaloneIconEngine for that resource file name (callers pass
/// "swap@2x.png"); nothing is cached, callers keep the icon. Makes the colour-scheme connection
/// first.
QIcon themedIcon(const QString& fileName);
