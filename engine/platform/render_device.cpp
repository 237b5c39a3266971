/*
 * Holds the Matrix2D arithmetic and the process-wide pointer to the installed RenderDevice.
 */
#include "engine/platform/render_device.h"

#include <atomic>
#include <cmath>

namespace platform {
namespace {
std::atomic<RenderDevice*> currentDevice{nullptr};
}

Matrix2D Matrix2D::RotationZ(float radians) {
  float c = std::cos(radians);
  float s = std::sin(radians);
  return {c, s, -s, c, 0, 0};
}

Matrix2D Matrix2D::operator*(const Matrix2D& n) const {
  // Row-vector order: Translation(10, 0) * Scaling(2, 2) translates first and then scales, so dx
  // becomes 20.
  return {m11 * n.m11 + m12 * n.m21,      m11 * n.m12 + m12 * n.m22,      m21 * n.m11 + m22 * n.m21,
          m21 * n.m12 + m22 * n.m22,      dx * n.m11 + dy * n.m21 + n.dx, dx * n.m12 + dy * n.m22 + n.dy};
}

RenderDevice* GetRenderDevice() { return currentDevice.load(); }
void SetRenderDevice(RenderDevice* device) { currentDevice.store(device); }

}  // namespace platform
