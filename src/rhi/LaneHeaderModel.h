#pragma once
// LaneHeaderModel: the lane headers of one pane slot of the GPU window's QML overlay: one map per
// waveform lane ("labelRect", "badgeRect", "hasLabel", "hasBadge", "hasOffset", "channelLabel",
// "channelNumber", "fileName", "isActive", "offsetText"; rectangles in logical pixels) and the
// style they are drawn in.
//
// Threads: lives on the main thread, where QML reads it; the GPU window writes the lanes during
// its synchronisation on the render thread while the main thread is blocked.
#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>

class LaneHeaderModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList lanes READ lanes NOTIFY changed)
    Q_PROPERTY(int fontSize READ fontSize NOTIFY changed)
    Q_PROPERTY(QString fontFace READ fontFace NOTIFY changed)
    Q_PROPERTY(bool bold READ bold NOTIFY changed)
    Q_PROPERTY(QColor labelColor READ labelColor NOTIFY changed)
    Q_PROPERTY(QColor mutedColor READ mutedColor NOTIFY changed)
    Q_PROPERTY(QColor accentColor READ accentColor NOTIFY changed)

public:
    explicit LaneHeaderModel(QObject* parent = nullptr);
    ~LaneHeaderModel() override;

    QVariantList lanes() const { return m_lanes; }
    int fontSize() const { return m_fontSize; }
    QString fontFace() const { return m_fontFace; }
    bool bold() const { return m_bold; }
    QColor labelColor() const { return m_labelColor; }
    QColor mutedColor() const { return m_mutedColor; }
    QColor accentColor() const { return m_accentColor; }

    /// Replaces the lanes when the list differs (size or any element); changed.
    void setLanes(const QVariantList& lanes);
    /// Font-table entry 6 "Label Harmonics", label colour entry 72 "Scale Ticks", muted = label
    /// colour at alpha 110, accent entry 29 "Waveform RMS"; always emits changed.
    void refreshCustomUI();

signals:
    void changed();

private:
    QVariantList m_lanes;
    int m_fontSize = 12;
    QString m_fontFace;
    bool m_bold = false;
    QColor m_labelColor;
    QColor m_mutedColor;
    QColor m_accentColor;
};
