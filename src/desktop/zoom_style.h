#pragma once

#include <QProxyStyle>

class QWidget;

namespace quarzel::desktop {

// The application's style, with the parts it draws in a zoomed dialog (the
// tick box, the scroll bar, the edit's frame) drawn at their designed size
// and scaled with the zoom, as the rest of the dialog is. At zoom 1 it is
// the application's style unchanged.
class ZoomStyle : public QProxyStyle {
  Q_OBJECT
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget) const override;
  SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option, const QPoint& point,
                                   const QWidget* widget) const override;
};

// Gives `widget`, and the scroll bars of a list, the zoom style.
void UseZoomStyle(QWidget& widget);

}  // namespace quarzel::desktop
