// The lower row of the video bar: the transport group on the left (play or stop, live preview,
// the coarse and fine jumps, the time and the video's start) and the other controls on the right
// (speed, maximize or restore, the video menu). As the video gets smaller (the model's compact
// and wide tiers) the least needed controls go first: the ten-second skips (the seek track is a
// coarse jump too), then the frame steps, the readouts and the speed.
import QtQuick

Item {
    id: row

    required property var controlBar // the VideoControlBar: tooltips and formatTime
    required property var videoData  // the bar's VideoControlsModel

    height: 30

    Row {
        objectName: "leftGroup"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        // Stop rather than pause: the command behind it stops playback.
        VideoButton {
            id: playButton
            objectName: "playButton"
            cell: row.videoData.playing ? 2 : 1
            tooltipKey: "play"
            onClicked: row.videoData.togglePlay()
            onHoveredChanged: row.controlBar.onButtonHover(playButton, hovered)
        }
        // The live camera in this view, without recording.
        VideoButton {
            id: previewButton
            objectName: "previewButton"
            cell: 7
            checked: row.videoData.previewing
            enabled: row.videoData.previewAvailable
            tooltipKey: "preview"
            onClicked: row.videoData.togglePreview()
            onHoveredChanged: row.controlBar.onButtonHover(previewButton, hovered)
        }
        // A skip passes a direction, never an amount: the interval belongs to the command, so
        // the bar, the video menu and the hotkeys jump equally far.
        VideoButton {
            id: skipBackButton
            objectName: "skipBackButton"
            kind: "skipBack"
            visible: row.videoData.wide
            enabled: row.videoData.duration > 0
            tooltipKey: "skipBack"
            onClicked: row.videoData.skip(-1)
            onHoveredChanged: row.controlBar.onButtonHover(skipBackButton, hovered)
        }
        VideoButton {
            id: stepBackButton
            objectName: "stepBackButton"
            kind: "stepBack"
            visible: !row.videoData.compact
            tooltipKey: "stepBack"
            onClicked: row.videoData.step(-1)
            onHoveredChanged: row.controlBar.onButtonHover(stepBackButton, hovered)
        }
        VideoButton {
            id: stepForwardButton
            objectName: "stepForwardButton"
            kind: "stepForward"
            visible: !row.videoData.compact
            tooltipKey: "stepForward"
            onClicked: row.videoData.step(1)
            onHoveredChanged: row.controlBar.onButtonHover(stepForwardButton, hovered)
        }
        VideoButton {
            id: skipForwardButton
            objectName: "skipForwardButton"
            kind: "skipForward"
            visible: row.videoData.wide
            enabled: row.videoData.duration > 0
            tooltipKey: "skipForward"
            onClicked: row.videoData.skip(1)
            onHoveredChanged: row.controlBar.onButtonHover(skipForwardButton, hovered)
        }
        // Sized and aligned rather than anchored: anchors inside a positioner fight the Row.
        Text {
            objectName: "timeReadout"
            visible: !row.videoData.compact
            height: 30
            leftPadding: 8
            verticalAlignment: Text.AlignVCenter
            color: "#e0e0e0"
            font.pointSize: 9
            text: row.controlBar.formatTime(row.videoData.position) + " / " + row.controlBar.formatTime(row.videoData.duration)
        }
        // Where the picture begins on the timeline: the video has no lane header to carry it.
        Text {
            objectName: "startReadout"
            visible: !row.videoData.compact && row.videoData.offsetText !== ""
            height: 30
            leftPadding: 12
            verticalAlignment: Text.AlignVCenter
            color: "#e0e0e0"
            font.pointSize: 9
            text: qsTr("starts at %1").arg(row.videoData.offsetText)
        }
    }

    Row {
        objectName: "rightGroup"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        // A label, not an icon: the speed takes any value, so only the number can show it. The
        // menu opens at the button's top edge, so where it has to flip it lands above the bar.
        VideoButton {
            id: speedButton
            objectName: "speedButton"
            label: row.videoData.playbackSpeedText
            visible: !row.videoData.compact && row.videoData.playbackSpeedText !== ""
            tooltipKey: "speed"
            onClicked: {
                const p = speedButton.mapToItem(null, 0, 0)
                row.videoData.showSpeedMenu(p.x, p.y)
            }
            onHoveredChanged: row.controlBar.onButtonHover(speedButton, hovered)
        }
        VideoButton {
            id: maximizeButton
            objectName: "maximizeButton"
            kind: row.videoData.maximized ? "restore" : "maximize"
            tooltipKey: "maximize"
            onClicked: row.videoData.toggleMaximized()
            onHoveredChanged: row.controlBar.onButtonHover(maximizeButton, hovered)
        }
        // The real video context menu, under the button, without a right mouse button.
        VideoButton {
            id: menuButton
            objectName: "menuButton"
            kind: "menu"
            tooltipKey: "menu"
            onClicked: {
                const p = menuButton.mapToItem(null, 0, menuButton.height)
                row.videoData.showMenu(p.x, p.y)
            }
            onHoveredChanged: row.controlBar.onButtonHover(menuButton, hovered)
        }
    }
}
