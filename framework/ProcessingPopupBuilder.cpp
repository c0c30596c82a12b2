#include "framework/ProcessingPopupBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "framework/ProcessingPopup.h"
#include "framework/UiTheme.h"

namespace ostrel
{

ProcessingPopup& ProcessingPopupBuilder::Build(Object& canvas)
{
    RectTransform& node = UiFactory::CreateNode(canvas, "ProcessingPopup", UiTheme::kScreenSize);
    auto* popup = node.GetObject().AddComponent<ProcessingPopup>();
    node.GetObject().SetActive(false);
    return *popup;
}

} // namespace ostrel
