// One button of the video bar: a transport tile cell, a drawn glyph or a text label, over a fill
// that is the only hover and press feedback (the icons stay constant, as on the toolbar: the tile
// cannot be recoloured, so any tint would set drawn and tile glyphs apart). The MouseArea accepts
// the press, so a click never reaches the video's pan handling underneath. `enabled` false dims
// the button and stops its hover, cursor and clicks.
import QtQuick

Item {
    id: button

    property string kind: ""        // VideoGlyph kind, used when there is no cell and no label
    property int cell: -1           // transport tile cell; takes precedence over kind
    property string label: ""       // text instead of an icon; takes precedence over both
    property color labelColor: "#e0e0e0"
    property string tooltipKey: ""  // the command the bar names in this button's tooltip
    property bool checked: false    // a toggle that is on: the fill stays lit
    // A button disabled under the pointer stops reporting hover at once.
    readonly property bool hovered: enabled && buttonArea.containsMouse

    signal clicked()

    opacity: enabled ? 1.0 : 0.35
    implicitHeight: 30
    // "1×" stays compact while "0.735×" still fits.
    implicitWidth: label !== "" ? Math.max(30, buttonLabel.implicitWidth + 12) : 30

    Rectangle {
        objectName: "buttonFill"
        anchors.fill: parent
        radius: 4
        // The checked weight lies between hover and press, so hovering a lit toggle still shows.
        color: buttonArea.pressed ? "#40ffffff"
             : button.hovered ? "#28ffffff"
             : button.checked ? "#33ffffff"
             : "transparent"
    }

    VideoGlyph {
        objectName: "buttonGlyph"
        visible: button.cell < 0 && button.label === ""
        anchors.centerIn: parent
        width: Math.round(0.72 * button.width)
        height: width
        kind: button.kind
    }

    TileIcon {
        objectName: "buttonTile"
        visible: button.cell >= 0 && button.label === ""
        anchors.fill: parent
        anchors.margins: 2
        // An unused tile would still clip a (meaningless) cell; keep it on a valid one.
        cell: Math.max(0, button.cell)
    }

    Text {
        id: buttonLabel
        objectName: "buttonLabel"
        visible: button.label !== ""
        anchors.centerIn: parent
        color: button.labelColor
        font.pointSize: 9
        text: button.label
    }

    MouseArea {
        id: buttonArea
        objectName: "buttonArea"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
}
