// The overlay of the GPU window: the RhiViewport item that draws every GPU pane lies beneath the
// whole scene; everything that must sit over the panes (read-outs, the video's frame and controls,
// the initialisation error) is a QML item above it. Every model is a context property the window
// sets before loading this document; geometry arrives in logical window coordinates.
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

    // The headers of one sub-window's waveform lanes: a label naming the lane's channel and file,
    // the outlined "Edit target" chip on the track edits act on, and the placement chip saying
    // where a track begins. A header the floating video overlaps is hidden whole.
    component LaneHeaderOverlay: Item {
        id: laneHeaders
        required property var headerData
        required property var pipData
        readonly property rect videoRect: pipData.visible ? pipData.clipRect : Qt.rect(0, 0, 0, 0)

        anchors.fill: parent

        Repeater {
            model: laneHeaders.headerData.lanes

            Item {
                id: header
                required property var modelData
                readonly property rect labelRect: modelData.labelRect
                readonly property rect badgeRect: modelData.badgeRect
                readonly property real labelSpanR: modelData.hasOffset
                    ? labelRect.x + labelRect.width
                    : labelRect.x + Math.min(labelRect.width, laneLabel.implicitWidth)
                readonly property real spanL: modelData.hasBadge ? Math.min(labelRect.x, badgeRect.x) : labelRect.x
                readonly property real spanR: modelData.hasBadge
                    ? Math.max(labelSpanR, badgeRect.x + badgeRect.width) : labelSpanR
                readonly property string channelText: {
                    switch (modelData.channelLabel) {
                    case 1: return qsTr("Left Channel")
                    case 2: return qsTr("Right Channel")
                    case 3: return qsTr("Audio")
                    case 4: return qsTr("EGG")
                    case 5: return qsTr("Channel %1").arg(modelData.channelNumber)
                    default: return ""
                    }
                }
                readonly property rect video: laneHeaders.videoRect
                // Touching the video's edge is no overlap.
                readonly property bool occluded: video.width > 0 && spanR > video.x
                    && spanL < video.x + video.width && labelRect.y + labelRect.height > video.y
                    && labelRect.y < video.y + video.height
                readonly property color textColor: modelData.isActive ? laneHeaders.headerData.labelColor
                                                                      : laneHeaders.headerData.mutedColor

                objectName: "laneHeader"
                visible: !occluded

                Text {
                    id: laneLabel
                    objectName: "laneLabel"
                    visible: header.modelData.hasLabel
                    x: header.labelRect.x
                    y: header.labelRect.y + (header.labelRect.height - height) / 2
                    width: header.labelRect.width - (offsetChip.visible ? offsetChip.width + 6 : 0)
                    elide: Text.ElideRight
                    // The file name comes last: it is the part an elision cuts.
                    text: header.channelText === "" ? header.modelData.fileName
                        : header.modelData.fileName === "" ? header.channelText
                        : qsTr("%1 - %2").arg(header.channelText).arg(header.modelData.fileName)
                    color: header.textColor
                    font.pointSize: Math.max(1, laneHeaders.headerData.fontSize)
                    font.family: laneHeaders.headerData.fontFace
                    font.bold: laneHeaders.headerData.bold
                }

                Rectangle {
                    id: editBadge
                    objectName: "editBadge"
                    visible: header.modelData.hasBadge
                    x: header.badgeRect.x
                    y: header.badgeRect.y
                    height: header.badgeRect.height
                    // A longer translation widens the chip rather than eliding it.
                    width: Math.max(header.badgeRect.width, badgeText.implicitWidth + height)
                    radius: height / 4
                    color: "transparent"
                    border.width: 1
                    border.color: laneHeaders.headerData.accentColor

                    Text {
                        id: badgeText
                        objectName: "badgeText"
                        anchors.centerIn: parent
                        text: qsTr("Edit target")
                        color: laneHeaders.headerData.accentColor
                        font.pointSize: Math.max(1, laneHeaders.headerData.fontSize)
                        font.family: laneHeaders.headerData.fontFace
                        font.bold: false
                    }
                }

                Rectangle {
                    id: offsetChip
                    objectName: "offsetChip"
                    visible: header.modelData.hasOffset
                    width: offsetText.implicitWidth + height
                    x: header.labelRect.x + header.labelRect.width - width
                    y: header.labelRect.y
                    height: header.labelRect.height
                    radius: height / 4
                    color: "transparent"
                    border.width: 1
                    border.color: laneHeaders.headerData.mutedColor

                    Text {
                        id: offsetText
                        objectName: "offsetText"
                        anchors.centerIn: parent
                        text: qsTr("starts at %1").arg(header.modelData.offsetText)
                        color: header.textColor
                        font.pointSize: Math.max(1, laneHeaders.headerData.fontSize)
                        font.family: laneHeaders.headerData.fontFace
                        font.bold: false
                    }
                }
            }
        }
    }

    // A centred hint over an empty video pane; the item clips a hint taller than the pane.
    component VideoPlaceholderOverlay: Item {
        id: placeholder
        required property var placeholderData

        x: placeholderData.clipRect.x
        y: placeholderData.clipRect.y
        width: placeholderData.clipRect.width
        height: placeholderData.clipRect.height
        clip: true
        visible: placeholderData.visible

        Text {
            objectName: "placeholderText"
            anchors.centerIn: parent
            width: placeholder.width * 0.8
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: "#d0d0d0"
            font.pointSize: Math.max(1, placeholder.placeholderData.fontSize)
            font.family: placeholder.placeholderData.fontFace
            font.bold: placeholder.placeholderData.bold
            text: placeholder.placeholderData.text
        }
    }

    // One double-headed arrow of the gesture badge, drawn along x and turned by the item's
    // rotation: one closed silhouette, filled for the gesture in progress, outlined as a ghost.
    component GestureArrow: Canvas {
        id: arrow
        property color tint: "#e0e0e0"
        property bool filled: true

        antialiasing: true
        onTintChanged: requestPaint()
        onFilledChanged: requestPaint()
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()

        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.clearRect(0, 0, width, height)
            ctx.fillStyle = tint
            ctx.strokeStyle = tint
            const s = Math.min(width, height)
            const cx = width / 2
            const cy = height / 2
            const half = 0.48 * s
            const head = 0.15 * s
            const hHalf = 0.55 * head
            const sHalf = Math.max(1, Math.round(s * 0.055)) / 2
            ctx.beginPath()
            ctx.moveTo(cx - half, cy)
            ctx.lineTo(cx - half + head, cy - hHalf)
            ctx.lineTo(cx - half + head, cy - sHalf)
            ctx.lineTo(cx + half - head, cy - sHalf)
            ctx.lineTo(cx + half - head, cy - hHalf)
            ctx.lineTo(cx + half, cy)
            ctx.lineTo(cx + half - head, cy + hHalf)
            ctx.lineTo(cx + half - head, cy + sHalf)
            ctx.lineTo(cx - half + head, cy + sHalf)
            ctx.lineTo(cx - half + head, cy + hHalf)
            ctx.closePath()
            if (filled) {
                ctx.fill()
            } else {
                ctx.lineWidth = 1.5
                ctx.lineJoin = "round"
                ctx.stroke()
            }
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

    LaneHeaderOverlay {
        id: laneHeaderOverlay0
        objectName: "laneHeaderOverlay0"
        headerData: laneHeaderData0
        pipData: pipOverlayData0
    }
    LaneHeaderOverlay {
        id: laneHeaderOverlay1
        objectName: "laneHeaderOverlay1"
        headerData: laneHeaderData1
        pipData: pipOverlayData1
    }

    // The floating videos' frames, pinned to their sub-windows' top-right corners. Only the three
    // resize handles take input: a press on the frame's body falls through to the window's own
    // handling, which gives it to the video. Handles measure the pointer in root coordinates,
    // since the frame moves while its left edge follows the width.
    Repeater {
        objectName: "pipFrames"
        model: [pipOverlayData0, pipOverlayData1]

        Item {
            id: pipFrame
            required property var modelData
            required property int index
            readonly property var pipData: modelData

            objectName: "pipFrame" + index
            x: pipData.clipRect.x
            y: pipData.clipRect.y
            width: pipData.clipRect.width
            height: pipData.clipRect.height
            z: 400
            visible: pipData.visible

            Rectangle {
                objectName: "pipBorder"
                anchors.fill: parent
                color: pipFrame.pipData.placeholder ? pipFrame.pipData.placeholderColor : "transparent"
                radius: pipFrame.pipData.radius
                border.color: pipFrame.pipData.borderColor
                border.width: root.pipFrameBorder
            }

            MouseArea {
                id: leftHandle
                objectName: "pipLeftHandle"
                property real startW: 0
                property real startX: 0
                width: 10
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.leftMargin: -4
                anchors.bottomMargin: 14
                cursorShape: Qt.SizeHorCursor
                onPressed: mouse => {
                    startW = pipFrame.width
                    startX = mapToItem(root, mouse.x, mouse.y).x
                    pipFrame.pipData.beginResize(0)
                }
                onPositionChanged: mouse => {
                    if (pressed)
                        pipFrame.pipData.setSize(startW - (mapToItem(root, mouse.x, mouse.y).x - startX), pipFrame.height)
                }
                onReleased: pipFrame.pipData.endResize()
                onCanceled: pipFrame.pipData.endResize()
            }
            MouseArea {
                id: bottomHandle
                objectName: "pipBottomHandle"
                property real startH: 0
                property real startY: 0
                height: 10
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: 14
                anchors.bottomMargin: -4
                cursorShape: Qt.SizeVerCursor
                onPressed: mouse => {
                    startH = pipFrame.height
                    startY = mapToItem(root, mouse.x, mouse.y).y
                    pipFrame.pipData.beginResize(0)
                }
                onPositionChanged: mouse => {
                    if (pressed)
                        pipFrame.pipData.setSize(pipFrame.width, startH + (mapToItem(root, mouse.x, mouse.y).y - startY))
                }
                onReleased: pipFrame.pipData.endResize()
                onCanceled: pipFrame.pipData.endResize()
            }
            // The corner keeps the aspect the frame had when the drag began.
            MouseArea {
                id: cornerHandle
                objectName: "pipCornerHandle"
                property real startW: 0
                property real startH: 0
                property real startX: 0
                property real startY: 0
                width: 16
                height: 16
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.leftMargin: -4
                anchors.bottomMargin: -4
                cursorShape: Qt.SizeBDiagCursor
                onPressed: mouse => {
                    startW = pipFrame.width
                    startH = pipFrame.height
                    const p = mapToItem(root, mouse.x, mouse.y)
                    startX = p.x
                    startY = p.y
                    pipFrame.pipData.beginResize(1)
                }
                onPositionChanged: mouse => {
                    if (!pressed)
                        return
                    const p = mapToItem(root, mouse.x, mouse.y)
                    const aspect = startH > 0 ? startW / startH : 16 / 9
                    const wFromX = startW - (p.x - startX)
                    const hFromY = startH + (p.y - startY)
                    const newW = Math.max(wFromX, hFromY * aspect)
                    pipFrame.pipData.setSize(newW, newW / aspect)
                }
                onReleased: pipFrame.pipData.endResize()
                onCanceled: pipFrame.pipData.endResize()
            }
        }
    }

    // The area an image export captures; hidden while the window grabs that image.
    Rectangle {
        id: exportOverlay
        objectName: "exportOverlay"
        x: exportOverlayData.clipRect.x
        y: exportOverlayData.clipRect.y
        width: exportOverlayData.clipRect.width
        height: exportOverlayData.clipRect.height
        visible: exportOverlayData.visible
        color: exportOverlayData.color
    }
    // The new divider position while a split is dragged.
    Rectangle {
        id: resizeBorderOverlay
        objectName: "resizeBorderOverlay"
        x: resizeBorderData.clipRect.x
        y: resizeBorderData.clipRect.y
        width: resizeBorderData.clipRect.width
        height: resizeBorderData.clipRect.height
        visible: resizeBorderData.visible
        color: resizeBorderData.color
    }
    VideoPlaceholderOverlay {
        id: videoPlaceholderOverlay0
        objectName: "videoPlaceholderOverlay0"
        placeholderData: videoPlaceholderData0
    }
    VideoPlaceholderOverlay {
        id: videoPlaceholderOverlay1
        objectName: "videoPlaceholderOverlay1"
        placeholderData: videoPlaceholderData1
    }

    // The video control bars, one per sub-window, each paired with the floating frame of the
    // same index; above the frames, which they may overlap.
    Repeater {
        objectName: "videoControlBars"
        model: [videoControlsData0, videoControlsData1]

        VideoControlBar {
            required property var modelData
            required property int index

            objectName: "videoControlBar" + index
            videoData: modelData
            pipData: index === 0 ? pipOverlayData0 : pipOverlayData1
            frameBorder: root.pipFrameBorder
        }
    }

    // The gesture badge: up exactly while a trackpad gesture runs over a view, with an outline
    // of that view; an 8 s cap takes down a badge whose scroll never ended.
    Item {
        id: gestureHelp
        objectName: "gestureHelp"
        property bool shown: false

        anchors.fill: parent
        z: 600
        opacity: shown ? 0.9 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 150 } }

        function raise() {
            gestureHelpMaxVisible.restart()
            shown = true
        }

        Timer {
            id: gestureHelpMaxVisible
            objectName: "gestureHelpMaxVisible"
            interval: 8000
            onTriggered: gestureHelp.shown = false
        }

        Connections {
            target: gestureHelpData
            function onChanged() {
                if (gestureHelpData.visible)
                    gestureHelp.raise()
            }
            function onVisibleChanged() {
                if (gestureHelpData.visible)
                    gestureHelp.raise()
                else
                    gestureHelp.shown = false
            }
        }

        Item {
            objectName: "gestureTarget"
            x: gestureHelpData.targetRect.x
            y: gestureHelpData.targetRect.y
            width: gestureHelpData.targetRect.width
            height: gestureHelpData.targetRect.height

            Rectangle {
                anchors.fill: parent
                color: "transparent"
                border.width: 2
                border.color: "#66000000"
            }
            Rectangle {
                anchors.fill: parent
                anchors.margins: 2
                color: "transparent"
                border.width: 2
                border.color: "#99ffffff"
            }
        }

        Rectangle {
            id: gestureBadge
            objectName: "gestureBadge"
            readonly property real targetCenterX: gestureHelpData.targetRect.x + gestureHelpData.targetRect.width / 2
            readonly property real targetCenterY: gestureHelpData.targetRect.y + gestureHelpData.targetRect.height / 2

            width: gestureBadgeColumn.width + 32
            height: gestureBadgeColumn.height + 24
            x: Math.max(8, Math.min(targetCenterX - width / 2, gestureHelp.width - width - 8))
            y: Math.max(8, Math.min(targetCenterY - height / 2, gestureHelp.height - height - 8))
            radius: 8
            color: "#c8000000"
            border.width: 1
            border.color: "#33ffffff"

            Column {
                id: gestureBadgeColumn
                objectName: "gestureBadgeColumn"
                anchors.centerIn: parent
                spacing: 6
                width: Math.min(320, Math.max(64, gestureTitle.implicitWidth, gestureText.implicitWidth))

                Item {
                    width: parent.width
                    height: 64

                    Repeater {
                        model: [{ axis: 0, rotation: 0 }, { axis: 1, rotation: 90 }, { axis: 2, rotation: -45 }]

                        GestureArrow {
                            required property var modelData
                            readonly property bool active: gestureHelpData.axis === modelData.axis
                                || (gestureHelpData.axis === 3 && modelData.axis !== 2)
                            readonly property bool ghosted: !active && (gestureHelpData.arrowSet === 2
                                || (gestureHelpData.arrowSet === 1 && modelData.axis !== 2))

                            objectName: "gestureArrow" + modelData.axis
                            width: 64
                            height: 64
                            anchors.centerIn: parent
                            rotation: modelData.axis === 2 && gestureHelpData.diagonalDown ? 45 : modelData.rotation
                            visible: active || ghosted
                            filled: active
                            opacity: active ? 1.0 : 0.45
                        }
                    }
                }
                Text {
                    id: gestureTitle
                    objectName: "gestureTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    color: "#ffffff"
                    font.pointSize: 11
                    font.bold: true
                    text: gestureHelpData.title
                }
                Text {
                    id: gestureText
                    objectName: "gestureText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    color: "#e0e0e0"
                    font.pointSize: 10
                    text: gestureHelpData.text
                }
            }
        }
    }
}
