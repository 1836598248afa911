#include "figure.h"

#include <array>
#include <cmath>
#include <numbers>

namespace quarzel::art {
namespace {

constexpr QRgb kOutline = kFigureColours.outline;
constexpr double kOutlineWidth = 1.0;
constexpr double kSole = 22.4;  // the middle line of the boots
constexpr double kHipX = 11.4;
constexpr double kThigh = 3.4;
constexpr double kShin = 3.3;
constexpr double kArmLength = 5.2;
constexpr double kTorsoHeight = 7;  // one stripe per design unit
constexpr double kLean = 2.2;       // how far the shoulders lead the hips
constexpr double kHeadRadius = 4.0;

// One frame of the walk, drawn facing right: the angle of each thigh from the
// vertical (forward positive) and how far its knee folds the shin back. The
// frames go contact, passing, contact, passing: the legs spread wide, then
// the swinging leg passes the standing one with its foot lifted.
struct Pose {
  double nearThigh, nearKnee, farThigh, farKnee;
};
constexpr std::array<Pose, kWalkFrames> kWalk = {{
    {34, 0, -32, -14},
    {-2, 0, 40, -85},
    {-32, -14, 34, 0},
    {40, -85, -2, 0},
}};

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
constexpr QRgb kVisor = qRgb(236, 244, 255);

QPointF Swung(QPointF from, double length, double degrees) {
  const double radians = degrees * std::numbers::pi / 180;
  return {from.x() + length * std::sin(radians), from.y() + length * std::cos(radians)};
}

// How far below the hip a leg of this pose reaches.
double LegDrop(double thigh, double knee) {
  const auto down = [](double degrees) { return std::cos(degrees * std::numbers::pi / 180); };
  return kThigh * down(thigh) + kShin * down(thigh + knee);
}

Shape Solid(std::function<double(QPointF)> distance, QRgb colour) {
  return {std::move(distance), [colour](QPointF) { return colour; }};
}

void AddLeg(std::vector<Shape>& shapes, QPointF hip, double thigh, double knee, double soleY, const Palette& palette) {
  const QPointF kneePoint = Swung(hip, kThigh, thigh);
  const QPointF ankle = Swung(kneePoint, kShin, thigh + knee);
  shapes.push_back(Solid([=](QPointF p) { return CapsuleDistance(p, hip, kneePoint, 1.35); }, palette.trousers));
  shapes.push_back(Solid([=](QPointF p) { return CapsuleDistance(p, kneePoint, ankle, 1.25); }, palette.trousers));
  // A lifted foot keeps its boot level under the ankle; a standing one rests on the sole line.
  const double bootY = std::min(soleY, ankle.y() + 0.6);
  const QPointF toe(ankle.x() + 2.4, bootY);
  const QPointF heel(ankle.x() - 0.5, bootY);
  shapes.push_back(Solid([=](QPointF p) { return CapsuleDistance(p, heel, toe, 0.95); }, palette.boot));
}

void AddArm(std::vector<Shape>& shapes, QPointF shoulder, double swing, const Palette& palette) {
  const QPointF wrist = Swung(shoulder, kArmLength, swing);
  shapes.push_back(Solid([=](QPointF p) { return CapsuleDistance(p, shoulder, wrist, 1.0); }, palette.arm));
  shapes.push_back(Solid([=](QPointF p) { return DiscDistance(p, wrist, 1.2); }, palette.hand));
}

// The figure in design units (a 24 x 24 cell), facing right.
std::vector<Shape> FigureShapes(int frame) {
  const Pose& pose = kWalk[static_cast<std::size_t>(frame % kWalkFrames)];
  // The standing leg sets the hip's height: the body bobs up as the legs pass.
  const double drop = std::max(LegDrop(pose.nearThigh, pose.nearKnee), LegDrop(pose.farThigh, pose.farKnee));
  const double hipY = kSole - 0.6 - drop;
  const QPointF hip(kHipX, hipY);
  // The torso leans into the walk: a parallelogram whose top leads its bottom.
  const double top = hipY - kTorsoHeight + 0.4;
  const std::vector<QPointF> torso = {
      {kHipX - 3.6, hipY + 0.4}, {kHipX + 3.6, hipY + 0.4}, {kHipX + 3.6 + kLean, top}, {kHipX - 3.6 + kLean, top}};
  const QPointF shoulder(kHipX + kLean + 0.4, top + 1.3);
  const QPointF head(kHipX + kLean + 1.2, top - kHeadRadius + 0.6);

  std::vector<Shape> shapes;
  AddLeg(shapes, hip, pose.farThigh, pose.farKnee, kSole, kFar);
  // Arms swing against the legs and reach a little forward, the way the figure goes.
  AddArm(shapes, shoulder, 12 - pose.nearThigh * 1.2, kFar);
  shapes.push_back(
      {[torso](QPointF p) { return PolygonDistance(p, torso); },
       [top](QPointF p) { return static_cast<int>(std::floor(p.y() - top)) % 2 == 0 ? kStripeRed : kStripeWhite; }});
  AddLeg(shapes, hip, pose.nearThigh, pose.nearKnee, kSole, kNear);
  shapes.push_back({[head](QPointF p) { return DiscDistance(p, head, kHeadRadius); },
                    [head](QPointF p) {
                      const double lit = -(p.x() - head.x()) - (p.y() - head.y());
                      if (lit > 3.4) return kHeadLight;
                      if (lit < -2.8) return kHeadShade;
                      return kHeadBlue;
                    }});
  // A wide visor on the front of the head and a nose past it: the facing shows at a glance.
  const QRectF visor(head.x() + 0.6, head.y() - 1.6, 3.0, 2.0);
  shapes.push_back(Solid([=](QPointF p) { return BoxDistance(p, visor); }, kVisor));
  shapes.push_back(Solid(
      [=](QPointF p) { return BoxDistance(p, QRectF(visor.right() - 1.2, visor.top() + 0.4, 1.0, 1.4)); }, kOutline));
  const QPointF nose(head.x() + kHeadRadius + 0.3, head.y() + 1.2);
  shapes.push_back(Solid([=](QPointF p) { return DiscDistance(p, nose, 0.9); }, kHeadBlue));
  AddArm(shapes, shoulder, 12 - pose.farThigh * 1.2, kNear);
  return shapes;
}

}  // namespace

void PaintFigure(QImage& layer, int frame, const Placement& placement) {
  PaintShapes(layer, FigureShapes(frame), placement, kOutline, kOutlineWidth);
}

}  // namespace quarzel::art
