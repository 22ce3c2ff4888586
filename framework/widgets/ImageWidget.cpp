/*
 * Draws one image at the widget's origin, and builds such widgets sized to the image.
 */
#include "framework/widgets/ImageWidget.h"

#include "framework/widgets/WidgetManager.h"

void TImageWidget::Draw() {
  if (image) DrawImage(image, 0, 0, 0);
}

std::shared_ptr<TImageWidget> CreateImageWidget(const TImagePtr& image, int x, int y, int add) {
  auto widget = std::make_shared<TImageWidget>();
  widget->image = image;
  widget->x = static_cast<float>(x);
  widget->y = static_cast<float>(y);
  widget->width = ImageWidth(image);
  widget->height = ImageHeight(image);
  // Any other value of add, or no manager yet, leaves placing the widget to the caller.
  if (add == 1 && gWidgetManager) gWidgetManager->AddWidget(widget);
  return widget;
}
