// A control icon of the video bar that the transport tile has no cell for (frame steps, ten-second
// skips, maximize and restore, the menu), drawn on a canvas: no image to ship, no symbol font to
// depend on, crisp at any pixel density. Every size is taken from the smaller side, so a
// non-square glyph stays centred and in proportion.
import QtQuick

Canvas {
    id: glyph

    // "stepBack", "stepForward", "skipBack", "skipForward", "maximize", "restore" or "menu"; any
    // other kind paints nothing.
    property string kind: "stepForward"
    // The glyph colour of the dark transport tile, so drawn glyphs and tile cells weigh the same.
    property color tint: "#e0e0e0"

    antialiasing: true

    // Painted only when something it draws from changes, never per frame.
    onKindChanged: requestPaint()
    onTintChanged: requestPaint()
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
        const r = 0.30 * s                          // half-extent every glyph is drawn within
        const t = Math.max(1, Math.round(0.10 * s)) // bar and stroke thickness, about r / 3
        ctx.lineWidth = t
        ctx.lineCap = "square"
        ctx.lineJoin = "miter"

        // Round caps and joins make the chevron read as a drawn mark rather than a clipped
        // triangle at small sizes.
        function chevron(dir, x, halfW, halfH) {
            ctx.save()
            ctx.lineWidth = 1.3 * t
            ctx.lineCap = "round"
            ctx.lineJoin = "round"
            ctx.beginPath()
            ctx.moveTo(x - dir * halfW, cy - halfH)
            ctx.lineTo(x + dir * halfW, cy)
            ctx.lineTo(x - dir * halfW, cy + halfH)
            ctx.stroke()
            ctx.restore()
        }
        // Two arms of lengths |dx| and |dy| meeting at (x, y).
        function bracket(x, y, dx, dy) {
            ctx.beginPath()
            ctx.moveTo(x + dx, y)
            ctx.lineTo(x, y)
            ctx.lineTo(x, y + dy)
            ctx.stroke()
        }
        function dot(x, y) {
            ctx.beginPath()
            ctx.arc(x, y, Math.max(1, 0.8 * t), 0, 2 * Math.PI)
            ctx.fill()
        }

        switch (kind) {
        case "stepBack":
            chevron(-1, cx, 0.55 * r, r)
            break
        case "stepForward":
            chevron(1, cx, 0.55 * r, r)
            break
        case "skipBack":
        case "skipForward": {
            // Each half shorter and narrower than the single chevron, at nearly its slope; the gap
            // is set against r so the daylight between the strokes stays open at 22 pixels.
            const d = kind === "skipBack" ? -1 : 1
            const gap = 0.66 * r
            chevron(d, cx - gap, 0.36 * r, 0.72 * r)
            chevron(d, cx + gap, 0.36 * r, 0.72 * r)
            break
        }
        case "maximize": {
            const a = 0.75 * r
            bracket(cx - r, cy - r, a, a)
            bracket(cx + r, cy - r, -a, a)
            bracket(cx - r, cy + r, a, -a)
            bracket(cx + r, cy + r, -a, -a)
            break
        }
        case "restore": {
            const i = 0.35 * r
            const b = 0.6 * r
            bracket(cx - i, cy - i, -b, -b)
            bracket(cx + i, cy - i, b, -b)
            bracket(cx - i, cy + i, -b, b)
            bracket(cx + i, cy + i, b, b)
            break
        }
        case "menu":
            dot(cx, cy - 0.8 * r)
            dot(cx, cy)
            dot(cx, cy + 0.8 * r)
            break
        default:
            break
        }
    }
}
