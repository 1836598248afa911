#include "desktop/zoom_style.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOption>

#include "desktop/zoom.h"

namespace quarzel::desktop {
namespace {

bool IsScaledMetric(QStyle::PixelMetric metric) {
  switch (metric) {
    case QStyle::PM_IndicatorWidth:
    case QStyle::PM_IndicatorHeight:
    case QStyle::PM_ScrollBarExtent:
    case QStyle::PM_ScrollBarSliderMin:
    case QStyle::PM_DefaultFrameWidth: return true;
    default: return false;
  }
}

bool IsScaledPrimitive(QStyle::PrimitiveElement element) {
  return element == QStyle::PE_IndicatorCheckBox || element == QStyle::PE_PanelLineEdit ||
         element == QStyle::PE_FrameLineEdit || element == QStyle::PE_Frame;
}

// A copy of `option` in designed pixels, for the style below. That is called
// without the widget, so that what it asks of this style again comes unscaled.
template <class Option>
Option Designed(const Option& option, int zoom) {
  Option designed(option);
  designed.rect = DesignedRect(option.rect, zoom);
  return designed;
}

// Draws in designed pixels on a painter scaled by the zoom.
template <class Draw>
void DrawDesigned(QPainter& painter, int zoom, Draw draw) {
  painter.save();
  painter.scale(zoom, zoom);
  draw();
  painter.restore();
}

}  // namespace

int ZoomStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  const int value = QProxyStyle::pixelMetric(metric, option, widget);
  return IsScaledMetric(metric) ? value * ZoomOf(widget) : value;
}

void ZoomStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
  const int zoom = ZoomOf(widget);
  if (zoom == 1 || !IsScaledPrimitive(element) || option == nullptr || painter == nullptr) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  const auto draw = [&](const QStyleOption& designed) {
    DrawDesigned(*painter, zoom, [&] { baseStyle()->drawPrimitive(element, &designed, painter, nullptr); });
  };
  if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
    QStyleOptionFrame designed = Designed(*frame, zoom);
    designed.lineWidth = frame->lineWidth / zoom;
    draw(designed);
  } else if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
    draw(Designed(*button, zoom));
  } else {
    draw(Designed(*option, zoom));
  }
}

void ZoomStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                   const QWidget* widget) const {
  const int zoom = ZoomOf(widget);
  const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
  if (zoom == 1 || control != CC_ScrollBar || slider == nullptr || painter == nullptr) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  const QStyleOptionSlider designed = Designed(*slider, zoom);
  DrawDesigned(*painter, zoom, [&] { baseStyle()->drawComplexControl(control, &designed, painter, nullptr); });
}

QRect ZoomStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                const QWidget* widget) const {
  const int zoom = ZoomOf(widget);
  const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
  if (zoom == 1 || control != CC_ScrollBar || slider == nullptr) {
    return QProxyStyle::subControlRect(control, option, part, widget);
  }
  const QStyleOptionSlider designed = Designed(*slider, zoom);
  const QRect rect = baseStyle()->subControlRect(control, &designed, part, nullptr);
  return QRect(rect.topLeft() * zoom, rect.size() * zoom);
}

QStyle::SubControl ZoomStyle::hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                                    const QPoint& point, const QWidget* widget) const {
  const int zoom = ZoomOf(widget);
  const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
  if (zoom == 1 || control != CC_ScrollBar || slider == nullptr) {
    return QProxyStyle::hitTestComplexControl(control, option, point, widget);
  }
  const QStyleOptionSlider designed = Designed(*slider, zoom);
  return baseStyle()->hitTestComplexControl(control, &designed, point / zoom, nullptr);
}

void UseZoomStyle(QWidget& widget) {
  // One for the whole application, gone with it.
  static QPointer<ZoomStyle> shared;
  if (shared.isNull()) {
    shared = new ZoomStyle;
    shared->setParent(qApp);
  }
  widget.setStyle(shared);
  if (auto* list = qobject_cast<QAbstractScrollArea*>(&widget)) {
    list->verticalScrollBar()->setStyle(shared);
    list->horizontalScrollBar()->setStyle(shared);
  }
}

}  // namespace quarzel::desktop
