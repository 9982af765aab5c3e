/*
 * Repeats each drawing call on two surfaces in turn, with the arguments unchanged. It keeps no
 * scale, pen or fill state of its own, so a setter that reached only one surface would make later
 * marks differ between the two. An exception thrown by the observer keeps that call from the
 * target.
 */
#include "canvas/TeeSurface.h"

namespace zu {

void TeeSurface::SetScale(float left, float top, float right, float bottom) {
    observer_.SetScale(left, top, right, bottom);
    target_.SetScale(left, top, right, bottom);
}
void TeeSurface::Clear() {
    observer_.Clear();
    target_.Clear();
}
// An absent colour is passed on unresolved, leaving each surface to use its own pen colour.
void TeeSurface::DrawLine(float x1, float y1, float x2, float y2, std::optional<Color> color) {
    observer_.DrawLine(x1, y1, x2, y2, color);
    target_.DrawLine(x1, y1, x2, y2, color);
}
// Only the end point is given, so both surfaces need the same earlier pen moves to start alike.
void TeeSurface::LineTo(float x, float y) {
    observer_.LineTo(x, y);
    target_.LineTo(x, y);
}
void TeeSurface::DrawDot(float x, float y) {
    observer_.DrawDot(x, y);
    target_.DrawDot(x, y);
}
void TeeSurface::DrawCircle(float x, float y, float radius, std::optional<Color> color) {
    observer_.DrawCircle(x, y, radius, color);
    target_.DrawCircle(x, y, radius, color);
}
void TeeSurface::PrintText(std::string_view text) {
    observer_.PrintText(text);
    target_.PrintText(text);
}
void TeeSurface::SetPenX(float x) {
    observer_.SetPenX(x);
    target_.SetPenX(x);
}
void TeeSurface::SetPenY(float y) {
    observer_.SetPenY(y);
    target_.SetPenY(y);
}
void TeeSurface::SetPenWidth(int16_t pixels) {
    observer_.SetPenWidth(pixels);
    target_.SetPenWidth(pixels);
}
void TeeSurface::SetPenStyle(PenStyle style) {
    observer_.SetPenStyle(style);
    target_.SetPenStyle(style);
}
void TeeSurface::SetFillMode(FillMode mode) {
    observer_.SetFillMode(mode);
    target_.SetFillMode(mode);
}
void TeeSurface::SetPenColor(Color color) {
    observer_.SetPenColor(color);
    target_.SetPenColor(color);
}
// An empty list is forwarded too, since it takes standing marks away.
void TeeSurface::Over(const std::vector<OverMark>& marks) {
    observer_.Over(marks);
    target_.Over(marks);
}
void TeeSurface::Refresh() {
    observer_.Refresh();
    target_.Refresh();
}
void TeeSurface::KeepImage() {
    observer_.KeepImage();
    target_.KeepImage();
}

}  // namespace zu
