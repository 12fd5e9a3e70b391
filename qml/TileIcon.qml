// One cell of the transport tile, so the video bar shows the toolbar's own icons. Always the dark
// tile (light glyphs), in both application themes: the bar lies on its own near-black scrim.
// Cells: 0 rewind to start, 1 play, 2 stop, 3 record, 4 forward to end, 5 video camera,
// 6 double chevron, 7 eye (live preview).
import QtQuick

Image {
    property int cell: 0
    readonly property int cellSize: 256

    source: "qrc:/res/dark/hiresTransportVideo@2x.png"
    sourceClipRect: Qt.rect(cell * cellSize, 0, cellSize, cellSize)
    fillMode: Image.PreserveAspectFit
    smooth: true
    // The 256-pixel cells land at about 26 pixels; mipmapping keeps them clean.
    mipmap: true
}
