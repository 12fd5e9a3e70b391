// The overlay of the GPU window: the RhiViewport item that draws every GPU pane lies beneath the
// whole scene; everything that must sit over the panes (read-outs, the initialisation error) is a
// QML item above it. Every model is a context property the window sets before loading this
// document; geometry arrives in logical window coordinates.
import QtQuick
import RhiViewport

Item {
    id: root

    // Stroke width of the floating video's frame; the control bar insets its scrim by it.
    readonly property real pipFrameBorder: 2

    // One clipped strip of a read-out. Every strip holds the same text at the same window
    // position, so a glyph cut by a seam between two strips shows both its halves.
    component InfoTextStrip: Item {
        id: strip
        required property var overlayData
        required property rect textRect
        required property rect stripRect
        readonly property int inset: 5

        x: stripRect.x
        y: stripRect.y
        width: stripRect.width
        height: stripRect.height
        clip: true
        visible: width > 0 && height > 0

        Text {
            objectName: "stripText"
            x: strip.textRect.x + strip.inset - strip.x
            y: strip.textRect.y + strip.textRect.height - strip.inset - height - strip.y
            color: strip.overlayData.color
            font.pointSize: Math.max(1, strip.overlayData.fontSize)
            font.family: strip.overlayData.fontFace
            font.bold: strip.overlayData.bold
            // A strip that is not shown lays out no text.
            text: strip.visible ? strip.overlayData.text : ""
        }
    }

    // A cursor read-out pinned to the bottom-left corner of its rectangle, left out where the
    // floating video lies: four disjoint strips cover the rectangle minus the video.
    component CursorInfoOverlay: Item {
        id: cursorInfo
        required property var overlayData
        required property var pipData

        anchors.fill: parent
        visible: overlayData.visible

        readonly property rect textRect: overlayData.clipRect
        readonly property real textL: textRect.x
        readonly property real textT: textRect.y
        readonly property real textR: textRect.x + textRect.width
        readonly property real textB: textRect.y + textRect.height
        readonly property rect videoRect: pipData.visible ? pipData.clipRect : Qt.rect(0, 0, 0, 0)
        // The video's edges clamped into the read-out rectangle: the region kept clear.
        readonly property real videoL: Math.min(Math.max(videoRect.x, textL), textR)
        readonly property real videoT: Math.min(Math.max(videoRect.y, textT), textB)
        readonly property real videoR: Math.min(Math.max(videoRect.x + videoRect.width, textL), textR)
        readonly property real videoB: Math.min(Math.max(videoRect.y + videoRect.height, textT), textB)

        InfoTextStrip {
            objectName: "stripAbove"
            overlayData: cursorInfo.overlayData
            textRect: cursorInfo.textRect
            stripRect: Qt.rect(cursorInfo.textL, cursorInfo.textT, cursorInfo.textR - cursorInfo.textL,
                               cursorInfo.videoT - cursorInfo.textT)
        }
        InfoTextStrip {
            objectName: "stripBelow"
            overlayData: cursorInfo.overlayData
            textRect: cursorInfo.textRect
            stripRect: Qt.rect(cursorInfo.textL, cursorInfo.videoB, cursorInfo.textR - cursorInfo.textL,
                               cursorInfo.textB - cursorInfo.videoB)
        }
        InfoTextStrip {
            objectName: "stripLeft"
            overlayData: cursorInfo.overlayData
            textRect: cursorInfo.textRect
            stripRect: Qt.rect(cursorInfo.textL, cursorInfo.videoT, cursorInfo.videoL - cursorInfo.textL,
                               cursorInfo.videoB - cursorInfo.videoT)
        }
        InfoTextStrip {
            objectName: "stripRight"
            overlayData: cursorInfo.overlayData
            textRect: cursorInfo.textRect
            stripRect: Qt.rect(cursorInfo.videoR, cursorInfo.videoT, cursorInfo.textR - cursorInfo.videoR,
                               cursorInfo.videoB - cursorInfo.videoT)
        }
    }

    RhiViewport {
        id: viewport
        objectName: "viewport"
        anchors.fill: parent

        // A running animation renders a frame per display refresh; each swap drives the tick.
        FrameAnimation {
            id: frameAnim
            running: viewport.enableContinuousUpdates
        }
    }

    Rectangle {
        objectName: "initErrorLayer"
        anchors.fill: parent
        z: 1000
        visible: initErrorVisible
        color: Qt.rgba(0, 0, 0, 0.75)

        Text {
            anchors.centerIn: parent
            width: parent.width * 0.8
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: "white"
            font.pointSize: 16
            font.bold: true
            text: qsTr("Graphics initialization failed.\n\nPlease click on 'Help / Send support request' to contact us.")
        }
    }

    CursorInfoOverlay {
        id: shortTermTextOverlay0
        objectName: "shortTermTextOverlay0"
        overlayData: overlayData0
        pipData: pipOverlayData0
    }
    CursorInfoOverlay {
        id: shortTermTextOverlay1
        objectName: "shortTermTextOverlay1"
        overlayData: overlayData1
        pipData: pipOverlayData1
    }
}
