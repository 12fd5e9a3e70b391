// The transport strip laid over one sub-window's video: a seek row and a button row at the bottom
// of the video's rectangle, on a dark gradient of their own, with one shared tooltip. It comes up
// on any pointer move over the video and withdraws 2.5 s after the last one, unless the pointer
// rests on the bar, a scrub is in progress or one of the bar's menus is open.
//
// Hover over the video arrives as model state (hovered, pointerMoved) from the window's own hit
// test, never through a covering MouseArea: only the seek row and the buttons take presses, so a
// press anywhere else still reaches the video's pan, zoom and context menu.
import QtQuick

Item {
    id: bar

    required property var videoData   // this sub-window's VideoControlsModel
    property var pipData: null         // this sub-window's PipOverlayModel (the floating frame)
    property real frameBorder: 2       // the frame's stroke width (the scene root's pipFrameBorder)

    readonly property bool framed: pipData !== null && pipData !== undefined && pipData.visible
    readonly property real frameInset: framed ? frameBorder : 0
    readonly property real frameRadius: framed ? Math.max(0, pipData.radius - frameBorder) : 0
    readonly property real fraction: videoData.duration > 0
        ? Math.min(Math.max(videoData.position / videoData.duration, 0), 1) : 0

    property bool shown: false
    property bool scrubbing: false
    property string tooltipText: ""
    property real tooltipCenterX: 0    // centre of the hovered button, bar coordinates
    property real tooltipTopY: 0       // top of the hovered button, bar coordinates
    property var hoveredButton: null   // the button under the pointer

    x: videoData.videoRect.x
    y: videoData.videoRect.y
    width: videoData.videoRect.width
    height: videoData.videoRect.height
    clip: true
    z: 500
    visible: videoData.available && opacity > 0
    opacity: shown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 150 } }

    // Preview-seeks to the time under x of the seek row.
    function seekToX(x) {
        const trackWidth = seekTrack.width
        if (videoData.duration <= 0 || trackWidth <= 0)
            return
        const f = Math.min(Math.max(x / trackWidth, 0), 1)
        videoData.seek(f * videoData.duration, true)
    }

    // Called by every button as the pointer enters and leaves it. The position is read once here:
    // nothing moves while the pointer rests on a button.
    function onButtonHover(item, entered) {
        if (!entered) {
            // A leave that arrives after the next button's enter must not take its tooltip.
            if (hoveredButton !== item)
                return
            hoveredButton = null
            tooltipTimer.stop()
            tooltipText = ""
            return
        }
        hoveredButton = item
        const text = videoData.tooltipFor(item.tooltipKey)
        if (text === "") {
            tooltipTimer.stop()
            tooltipText = ""
            return
        }
        const p = item.mapToItem(bar, item.width / 2, 0)
        tooltipCenterX = p.x
        tooltipTopY = p.y
        tooltipText = text
        tooltipTimer.restart()
    }

    // "m:ss", or "h:mm:ss" from one hour on; hours are neither padded nor limited; negative
    // times read 0:00.
    function formatTime(seconds) {
        const whole = Math.max(0, Math.floor(seconds))
        const h = Math.floor(whole / 3600)
        const m = Math.floor((whole % 3600) / 60)
        const s = whole % 60
        const ss = (s < 10 ? "0" : "") + s
        if (h > 0)
            return h + ":" + (m < 10 ? "0" : "") + m + ":" + ss
        return m + ":" + ss
    }

    // The pointer rests on the bar: on its hover area, its seek row or one of its buttons. Hover
    // stops at the item that takes it, so the area behind the buttons and the row does not see
    // the pointer while it is on them.
    function pointerOnBar() {
        return barArea.containsMouse || seekArea.containsMouse || hoveredButton !== null
    }

    Timer {
        id: hideTimer
        objectName: "hideTimer"
        interval: 2500
        onTriggered: {
            if (!bar.pointerOnBar() && !bar.scrubbing && !bar.videoData.menuOpen)
                bar.shown = false
        }
    }

    // An open menu takes the mouse grab, so no pointer moves arrive meanwhile and the model may
    // report the pointer as gone: the menu holds the bar up, and its closing restarts the
    // countdown explicitly.
    Connections {
        target: bar.videoData
        function onPointerMoved() {
            bar.shown = true
            hideTimer.restart()
        }
        function onHoveredChanged() {
            if (!bar.videoData.hovered && !bar.scrubbing && !bar.videoData.menuOpen) {
                bar.shown = false
                hideTimer.stop()
            }
        }
        function onMenuOpenChanged() {
            if (bar.videoData.menuOpen)
                hideTimer.stop()
            else if (bar.videoData.hovered)
                hideTimer.restart()
            else
                bar.shown = false
        }
    }

    Timer {
        id: tooltipTimer
        objectName: "tooltipTimer"
        interval: 500
    }

    // One tooltip for the whole bar, clamped 4 px inside it: the bar's clipping would cut off a
    // per-button tooltip of an end button, and a neighbouring button could paint over it.
    Rectangle {
        id: tooltip
        objectName: "tooltip"
        z: 1000
        visible: bar.tooltipText !== "" && !tooltipTimer.running && !bar.scrubbing
        width: tooltipLabel.implicitWidth + 16
        height: tooltipLabel.implicitHeight + 10
        x: Math.max(4, Math.min(bar.tooltipCenterX - width / 2, bar.width - width - 4))
        y: bar.tooltipTopY - height - 6
        radius: 4
        color: "#e6000000"
        border.width: 1
        border.color: "#40ffffff"

        Text {
            id: tooltipLabel
            objectName: "tooltipLabel"
            anchors.centerIn: parent
            color: "#e0e0e0"
            font.pointSize: 9
            text: bar.tooltipText
        }
    }

    // Video is arbitrary content, so the controls bring their own contrast; a gradient keeps the
    // strip from reading as a chrome bar bolted onto the picture. Inset by the frame's stroke so
    // that hovering does not darken the frame's own border.
    Rectangle {
        objectName: "scrim"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: bar.frameInset
        anchors.rightMargin: bar.frameInset
        anchors.bottomMargin: bar.frameInset
        height: Math.min(bar.height - bar.frameInset, controls.height + 34)
        radius: bar.frameRadius
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#00000000" }
            GradientStop { position: 1.0; color: "#c0000000" }
        }
    }

    // Keeps the strip up while the pointer rests on it; takes no buttons, so presses beside the
    // controls fall through to the video.
    MouseArea {
        id: barArea
        objectName: "barArea"
        x: controls.x
        y: controls.y
        width: controls.width
        height: controls.height
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
    }

    // The insets clear the floating frame's left-edge and corner resize handles.
    Column {
        id: controls
        objectName: "controls"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 16
        anchors.rightMargin: 12
        anchors.bottomMargin: 12
        spacing: 4

        // The whole row is the hit area, so a scrub needs no aim at the thin track.
        Item {
            id: seekRow
            objectName: "seekRow"
            width: controls.width
            height: 22
            readonly property bool active: seekArea.containsMouse || bar.scrubbing

            Rectangle {
                id: seekTrack
                objectName: "seekTrack"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                height: seekRow.active ? 8 : 5
                Behavior on height { NumberAnimation { duration: 100 } }
                radius: height / 2
                color: "#59ffffff"

                // The recording's selection, so a loop range shows on the bar too.
                Rectangle {
                    objectName: "selectionBand"
                    readonly property real span: Math.max(bar.videoData.duration, 1e-9)
                    visible: bar.videoData.selectionEnd > bar.videoData.selectionStart && bar.videoData.duration > 0
                    x: seekTrack.width * Math.min(Math.max(bar.videoData.selectionStart / span, 0), 1)
                    width: seekTrack.width * Math.min(Math.max((bar.videoData.selectionEnd - bar.videoData.selectionStart) / span, 0), 1)
                    height: seekTrack.height
                    radius: seekTrack.radius
                    color: "#66ffffff"
                }
                Rectangle {
                    objectName: "elapsedBand"
                    width: seekTrack.width * bar.fraction
                    height: seekTrack.height
                    radius: seekTrack.radius
                    color: bar.videoData.accentColor
                }
            }

            Rectangle {
                objectName: "playhead"
                width: 15
                height: 15
                radius: 7.5
                x: seekTrack.width * bar.fraction - 7.5
                y: (22 - 15) / 2
                color: bar.videoData.accentColor
                opacity: seekRow.active ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 100 } }
            }

            // Dragging preview-seeks (the video follows the pointer, the views loosely); the
            // release commits to an exact frame; a cancelled press leaves the last preview.
            MouseArea {
                id: seekArea
                objectName: "seekArea"
                anchors.fill: parent
                hoverEnabled: true
                preventStealing: true
                cursorShape: Qt.PointingHandCursor
                enabled: bar.videoData.duration > 0
                onPressed: mouse => {
                    bar.scrubbing = true
                    bar.seekToX(mouse.x)
                }
                onPositionChanged: mouse => {
                    if (pressed)
                        bar.seekToX(mouse.x)
                }
                onReleased: mouse => {
                    const trackWidth = seekTrack.width
                    if (bar.videoData.duration > 0 && trackWidth > 0) {
                        const f = Math.min(Math.max(mouse.x / trackWidth, 0), 1)
                        bar.videoData.seek(f * bar.videoData.duration, false)
                    }
                    bar.scrubbing = false
                    hideTimer.restart()
                }
                onCanceled: {
                    bar.scrubbing = false
                    hideTimer.restart()
                }
            }
        }

        VideoButtonRow {
            objectName: "buttonRow"
            width: controls.width
            controlBar: bar
            videoData: bar.videoData
        }
    }
}
