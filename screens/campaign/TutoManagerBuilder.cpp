/*
 * Assembles the tutorial's object tree and wires it together, leaving it hidden and with no step
 * started. Build creates the manager and a canvas with one layer. AddVeil, AddPlainImage and
 * AddHand fill that layer, and the manager and the veil keep references to the results. AddPhases
 * then turns the parsed content into steps and resolves their highlight paths through FindControl,
 * so the main canvas must already hold its controls when Build runs. A path that finds nothing is
 * reported and building carries on.
 */
#include "screens/campaign/TutoManagerBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "framework/UiBuilder.h"
#include "framework/UiTheme.h"
#include "screens/campaign/TutoCanvas.h"
#include "screens/campaign/TutoContent.h"
#include "screens/campaign/TutoManager.h"

#include <string>

namespace ostrel
{

namespace
{

constexpr Color kVeilColor = Color::FromRgb(0x000000, 0.65f);
constexpr Color kBoxColor = Color::FromRgb(0x2B3245, 0.95f);
constexpr Color kHandColor = Color::FromRgb(0xF2C9A0);
constexpr Vec2 kBoxSize{500.0f, 130.0f};
constexpr Vec2 kInstructionSize{470.0f, 110.0f};
// The hand: a palm and the finger above it, whose tip is the hand's top-right corner.
constexpr Vec2 kHandSize{56.0f, 76.0f};
constexpr Vec2 kPalmSize{48.0f, 44.0f};
constexpr Vec2 kFingerSize{16.0f, 36.0f};
// One name per entry of TutoModal::m_pieces, in the order in which TutoModal::Place fills its
// boxes. AddVeil indexes this array by the piece count, so the two lengths must stay equal.
constexpr const char* kPieceNames[] = {"VeilBelow", "VeilAbove", "VeilLeft", "VeilRight"};

// A node pinned by its lower-left corner to its parent's lower-left corner.
RectTransform& AddCornerNode(Object& parent, const std::string& name, Vec2 size)
{
    RectTransform& node = UiFactory::CreateNode(parent, name, size);
    // Place writes a box's lower-left corner and its size straight into the veil pieces, which
    // works because anchors and pivot share this one corner.
    node.anchorMin = node.anchorMax = node.pivot = {0.0f, 0.0f};
    return node;
}

UiImage& AddPlainImage(Object& parent, const std::string& name, Vec2 size, Vec2 position, Color color)
{
    UiImage& image = UiBuilder::AddImage(parent, name, size, position, color);
    // The instruction box and the hand must not take touches, or they would block a highlighted
    // control lying under them.
    image.raycastTarget = false;
    return image;
}

TutoModal& AddVeil(Object& layer)
{
    RectTransform& screen = UiFactory::CreateNode(layer, "TutoModal", UiTheme::kScreenSize);
    auto* modal = screen.GetObject().AddComponent<TutoModal>();
    for (std::size_t i = 0; i < modal->m_pieces.size(); ++i)
    {
        // The pieces start with no size; TutoModal::Place gives them their boxes once a control is
        // highlighted.
        RectTransform& piece = AddCornerNode(screen.GetObject(), kPieceNames[i], {});
        // The pieces take the touches around the highlighted control.
        piece.GetObject().AddComponent<UiImage>()->color = kVeilColor;
        modal->m_pieces[i] = &piece;
    }
    screen.GetObject().SetActive(false);
    return *modal;
}

HandPointerTuto& AddHand(Object& layer)
{
    RectTransform& hand = AddCornerNode(layer, "TutoHand", kHandSize);
    // Moves the pivot to the fingertip, so positioning the hand puts the tip, not the palm, on the
    // target.
    hand.pivot = {1.0f, 1.0f};
    // Image offsets run from the hand's centre, here half = (28, 38). The palm lands at (-4, -16)
    // and the finger at (20, 20), so the palm's top at y = 6 overlaps the finger's bottom at y = 2
    // and the two shapes join.
    const Vec2 half = kHandSize * 0.5f;
    AddPlainImage(hand.GetObject(), "Palm", kPalmSize,
                  {-half.x + kPalmSize.x * 0.5f, -half.y + kPalmSize.y * 0.5f}, kHandColor);
    AddPlainImage(hand.GetObject(), "Finger", kFingerSize,
                  {half.x - kFingerSize.x * 0.5f, half.y - kFingerSize.y * 0.5f}, kHandColor);
    auto* pointer = hand.GetObject().AddComponent<HandPointerTuto>();
    pointer->rectTransform = &hand;
    return *pointer;
}

void AddPhases(TutoManager& manager, Object& mainCanvas, const TutoContent& content, JsonProblems& problems)
{
    for (std::size_t p = 0; p < content.phases().size(); ++p)
    {
        const TutoContent::Phase& authored = content.phases()[p];
        TutoPhase phase;
        // Compared with the index of the step that has just finished, so it counts steps from 0
        // within this phase.
        phase.m_stepIndexThatSaveTutoEnd = authored.saveStep;
        phase.m_minimumHeroes = authored.minimumHeroes;
        for (std::size_t s = 0; s < authored.steps.size(); ++s)
        {
            const TutoContent::Step& record = authored.steps[s];
            TutoStep step;
            step.position = record.position;
            step.m_showTrigger = record.show;
            step.m_finishTrigger = record.finish;
            // An empty path is valid content: the step simply has no control, and no problem is
            // reported.
            if (!record.highlight.empty())
            {
                step.objectToHighlight = TutoManagerBuilder::FindControl(mainCanvas, record.highlight);
                if (!step.objectToHighlight)
                    problems.Error(std::string(TutoContent::kPath) + ".phases[" + std::to_string(p) +
                                       "].steps[" + std::to_string(s) + "].highlight",
                                   "no control " + record.highlight + " in the main canvas");
            }
            phase.m_steps.push_back(std::move(step));
        }
        // Phases and steps may be moved here because none has started. Once started, their
        // callbacks hold their addresses, so the vectors must not be resized while the tutorial
        // runs.
        manager.m_tutoPhases.push_back(std::move(phase));
    }
}

} // namespace

// Walks the path one name at a time. For "Menu/Play" it finds "Menu" under the canvas, sets from
// to 5, then finds "Play" under that. An empty path, a doubled slash or a trailing slash yields an
// empty name and so nullptr, as does a final object without a RectTransform.
RectTransform* TutoManagerBuilder::FindControl(Object& mainCanvas, const std::string& path)
{
    Object* node = &mainCanvas;
    std::size_t from = 0;
    while (node && from <= path.size())
    {
        const std::size_t slash = path.find('/', from);
        const std::string name =
            path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        node = name.empty() ? nullptr : node->FindChild(name);
        if (slash == std::string::npos)
            break;
        from = slash + 1;
    }
    return node ? node->GetComponent<RectTransform>() : nullptr;
}

TutoManager& TutoManagerBuilder::Build(Engine& engine, Object& mainCanvas, const TutoContent& content,
                                       JsonProblems& problems)
{
    auto* manager = engine.CreateObject("TutoManager")->AddComponent<TutoManager>();
    Canvas& canvas = UiFactory::CreateCanvas(engine, "TutoCanvas", UiTheme::kScreenSize);
    canvas.sortingOrder = kSortingOrder;

    RectTransform& layer = UiFactory::CreateNode(canvas.GetObject(), "TutoLayer", UiTheme::kScreenSize);
    auto* fade = layer.GetObject().AddComponent<TutoCanvas>();
    fade->m_canvasGroup = layer.GetObject().AddComponent<CanvasGroup>();
    manager->m_tutoParent = &layer.GetObject();
    manager->m_modal = &AddVeil(layer.GetObject());

    UiImage& box = AddPlainImage(layer.GetObject(), "TutoInstructionBox", kBoxSize, {}, kBoxColor);
    manager->m_tutoInstructionParent = box.GetObject().GetComponent<RectTransform>();
    LocalizedText& instruction = UiBuilder::AddLocalizedText(box.GetObject(), "TutoInstruction", "TUTO_P1_S1",
                                                             UiTheme::kMessage, {}, kInstructionSize);
    // Same reason as the box behind it: the text must let touches through.
    instruction.GetObject().GetComponent<Text>()->raycastTarget = false;
    manager->m_tutoInstruction = &instruction;
    manager->m_tutoHand = &AddHand(layer.GetObject());
    // The veil shows and hides the hand together with its pieces, so it needs the same object the
    // manager holds.
    manager->m_modal->m_pointer = &manager->m_tutoHand->GetObject();

    AddPhases(*manager, mainCanvas, content, problems);
    layer.GetObject().SetActive(false);
    return *manager;
}

} // namespace ostrel
