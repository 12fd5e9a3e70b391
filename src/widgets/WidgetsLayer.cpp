// Anchors the widgets library while its first classes land.
namespace WidgetsLayer {
int version()
{
    return 1;
}
}
