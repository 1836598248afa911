#include "figure.h"

#include <array>
#include <cmath>
#include <numbers>

namespace quarzel::art {
namespace {

constexpr QRgb kOutline = kFigureColours.outline;
constexpr double kOutlineWidth = 1.0;
constexpr double kSole = 22;  // the middle line of the boots
constexpr double kHipX = 12;
constexpr double kLegLength = 5.8;
constexpr double kArmLength = 5.4;
constexpr double kArmSwing = 1.4;   // arms swing wider than legs
constexpr double kTorsoHeight = 7;  // one stripe per design unit

// Swing of the near leg from the vertical, in degrees, forward positive; the
// far leg swings the other way and each arm against its leg.
constexpr std::array<double, kWalkFrames> kNearLegSwing = {32, 4, -32, -4};

struct Palette {
  QRgb trousers, boot, arm, hand;
};
// The arms are bare and as blue as the head, so they show against the stripes.
constexpr Palette kNear = {kFigureColours.trousers, kFigureColours.boot, qRgb(40, 84, 214), qRgb(110, 158, 255)};
constexpr Palette kFar = {qRgb(38, 42, 76), qRgb(50, 28, 14), qRgb(24, 50, 140), qRgb(36, 70, 170)};
constexpr QRgb kStripeRed = kFigureColours.stripeRed;
constexpr QRgb kStripeWhite = kFigureColours.stripeWhite;
constexpr QRgb kHeadBlue = kFigureColours.head;
constexpr QRgb kHeadLight = kFigureColours.headLight;
constexpr QRgb kHeadShade = qRgb(30, 62, 172);

QPointF Swung(QPointF from, double length, double degrees) {
  const double radians = degrees * std::numbers::pi / 180;
  return {from.x() + length * std::sin(radians), from.y() + length * std::cos(radians)};
}

Shape Solid(std::function<double(QPointF)> distance, QRgb colour) {
  return {std::move(distance), [colour](QPointF) { return colour; }};
}

void AddLeg(std::vector<Shape>& shapes, QPointF hip, double swing, const Palette& palette) {
  const QPointF ankle = Swung(hip, kLegLength, swing);
  shapes.push_back(Solid([=](QPointF p) { return CapsuleDistance(p, hip, ankle, 1.3); }, palette.trousers));
  const QPointF toe(ankle.x() + 2.2, kSole);
  const QPointF heel(ankle.x() - 0.4, kSole);
  shapes.push_back(Solid([=](QPointF p) { return CapsuleDistance(p, heel, toe, 0.9); }, palette.boot));
}

void AddArm(std::vector<Shape>& shapes, QPointF shoulder, double swing, const Palette& palette) {
  const QPointF wrist = Swung(shoulder, kArmLength, swing);
  shapes.push_back(Solid([=](QPointF p) { return CapsuleDistance(p, shoulder, wrist, 0.95); }, palette.arm));
  shapes.push_back(Solid([=](QPointF p) { return DiscDistance(p, wrist, 1.1); }, palette.hand));
}

// The figure in design units (a 24 x 24 cell).
std::vector<Shape> FigureShapes(int frame) {
  const double swing = kNearLegSwing[frame % kWalkFrames];
  // Straight legs lift the hip: the body bobs as the legs pass.
  const double hipY = kSole - 0.5 - kLegLength * std::cos(swing * std::numbers::pi / 180);
  const QPointF hip(kHipX, hipY);
  const QRectF torso(8.2, hipY - kTorsoHeight + 0.4, 7.6, kTorsoHeight);
  const QPointF shoulder(12, torso.top() + 1.2);
  const QPointF head(12.2, torso.top() - 3.5);

  std::vector<Shape> shapes;
  AddLeg(shapes, hip, -swing, kFar);
  AddArm(shapes, shoulder, swing * kArmSwing, kFar);
  shapes.push_back({[torso](QPointF p) { return BoxDistance(p, torso); },
                    [top = torso.top()](QPointF p) {
                      return static_cast<int>(std::floor(p.y() - top)) % 2 == 0 ? kStripeRed : kStripeWhite;
                    }});
  AddLeg(shapes, hip, swing, kNear);
  shapes.push_back({[head](QPointF p) { return DiscDistance(p, head, 3.7); },
                    [head](QPointF p) {
                      const double lit = -(p.x() - head.x()) - (p.y() - head.y());
                      if (lit > 3.2) return kHeadLight;
                      if (lit < -2.6) return kHeadShade;
                      return kHeadBlue;
                    }});
  // The eye looks the way the figure walks.
  const QPointF eye(head.x() + 2.2, head.y() - 0.6);
  shapes.push_back(
      Solid([=](QPointF p) { return BoxDistance(p, QRectF(eye.x() - 1, eye.y() - 0.9, 1, 1.8)); }, kStripeWhite));
  shapes.push_back(Solid([=](QPointF p) { return BoxDistance(p, QRectF(eye.x(), eye.y() - 0.9, 1, 1.8)); }, kOutline));
  AddArm(shapes, shoulder, -swing * kArmSwing, kNear);
  return shapes;
}

}  // namespace

void PaintFigure(QImage& layer, int frame, const Placement& placement) {
  PaintShapes(layer, FigureShapes(frame), placement, kOutline, kOutlineWidth);
}

}  // namespace quarzel::art
