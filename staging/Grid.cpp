/*
 * Keeps the formation's spots and turns touches into picking, dragging and dropping ally previews.
 * On each frame that takes touches, OnFrame sorts the touch into began, held or ended and passes
 * its world point to PickPreview, HoldTouch or EndTouch. These share the held preview and the drag
 * flag, which ResetTouch clears together. The fight set-up reads the same spots through allySpots,
 * enemySpots and Occupant. Spots, previews and the camera sit behind Ref handles that may have
 * gone empty, so they are tested before use.
 */
#include "staging/Grid.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "framework/InputManager.h"
#include "staging/CharacterPreview.h"
#include "staging/GameManager.h"
#include "staging/GridSpot.h"

namespace ostrel
{

void Grid::SetNumAlly(std::int32_t count)
{
    if (count == m_numAlly)
        return;
    // Stored before the event, so a listener that asks numAlly() gets the new count.
    m_numAlly = count;
    OnNumAllyUpdated.Invoke(count);
}

FormationLayout Grid::layout() const
{
    // The three spacings are overridden; everything else, such as the number of spots a side,
    // keeps the rule's defaults.
    FormationLayout rule;
    rule.spaceBetweenSpotX = m_spaceBetweenSpotX;
    rule.spaceBetweenSpotY = m_spaceBetweenSpotY;
    rule.spaceBetweenGridsX = m_spaceBetweenGridsX;
    return rule;
}

// Enemy spots keep their previews here; GameManager::PlaceLevel replaces those when it loads a
// level.
void Grid::Clear()
{
    m_camera = Camera::main();
    listAllyPreview.clear();
    for (const Ref<GridSpot>& spot : listAllyPos)
        if (GridSpot* live = spot.Get(); live && live->isUsed())
            if (CharacterPreview* preview = live->characterPreview())
                preview->RemoveCharacter();
}

GridSpot* Grid::GetClosestSpot(Vec2 point) const
{
    GridSpot* closest = nullptr;
    float closestDistance = 0.0f;
    for (const Ref<GridSpot>& spot : listAllyPos)
    {
        GridSpot* live = spot.Get();
        if (!live)
            continue;
        // Squared distances sort the same way as plain ones, so no root is needed. Used spots
        // compete too, so the result may be occupied.
        const float distance = (live->position() - point).SqrLength();
        if (!closest || distance < closestDistance)
        {
            closest = live;
            closestDistance = distance;
        }
    }
    return closest;
}

void Grid::FillSpots(const std::vector<Ref<GridSpot>>& spots, FormationSpot::SpotType type,
                     std::vector<FormationSpot>& out) const
{
    out.clear();
    for (const Ref<GridSpot>& spot : spots)
    {
        // A spot that is gone still yields a default entry, so position i in the result matches
        // index i in the spot list and in Occupant.
        FormationSpot entry;
        entry.spotType = type;
        if (const GridSpot* live = spot.Get())
        {
            entry.spotID = live->m_spotID;
            entry.bonusType = live->bonusType();
            entry.position = live->GetTransform().GetPosition();
        }
        out.push_back(entry);
    }
}

const std::vector<FormationSpot>& Grid::allySpots() const
{
    // The returned reference points at a member that the next call rewrites; copy the list to keep
    // it longer.
    FillSpots(listAllyPos, FormationSpot::SpotType::Ally, m_allyFormation);
    return m_allyFormation;
}

const std::vector<FormationSpot>& Grid::enemySpots() const
{
    FillSpots(listEnemyPos, FormationSpot::SpotType::Enemy, m_enemyFormation);
    return m_enemyFormation;
}

std::optional<SpotOccupant> Grid::Occupant(FormationSpot::SpotType type, std::size_t index) const
{
    const auto& spots = type == FormationSpot::SpotType::Ally ? listAllyPos : listEnemyPos;
    if (index >= spots.size())
        return std::nullopt;
    const GridSpot* spot = spots[index].Get();
    if (!spot || !spot->isUsed())
        return std::nullopt;
    const CharacterPreview* preview = spot->characterPreview();
    if (!preview)
        return std::nullopt;
    return SpotOccupant{preview->GetCharacterID(), preview->GetLevel()};
}

void Grid::Hide()
{
    GetObject().SetActive(false);
}

bool Grid::AcceptsTouches() const
{
    const GameManager* game = GameManager::Instance();
    if (!game || game->gameState() != GameManager::GameStatus::PreGame)
        return false;
    return !(m_tutorial && m_tutorial->isTutoBlocking());
}

bool Grid::IsOverUi(Vec2 screen) const
{
    const EventSystem* events = EventSystem::Current(GetEngine());
    if (!events)
        return false;
    const std::vector<Canvas*> canvases = Canvas::RootCanvases(GetEngine());
    if (canvases.empty())
        return false;
    // The event system's hit test reads canvas units up from the bottom edge, as it reads touches.
    const float height = canvases.front()->referenceSize.y;
    // Flips the vertical axis: on a canvas 640 high, a touch at y 100 is tested at 540.
    return events->RaycastTop({screen.x, height - screen.y}) != nullptr;
}

Camera* Grid::TouchCamera()
{
    // Looks the main camera up again when the stored one is missing or gone.
    if (!m_camera)
        m_camera = Camera::main();
    return m_camera.Get();
}

void Grid::ResetTouch()
{
    m_selectedCharacter = nullptr;
    m_isDraging = false;
}

void Grid::PickPreview(Vec2 point)
{
    CharacterPreview* picked = nullptr;
    // Starts at the limit and shrinks with each closer preview. A preview exactly 2.0 away fails
    // the strict test below; of two at 1.5 the later one wins.
    float pickedDistance = kPickDistance;
    for (const Ref<CharacterPreview>& entry : listAllyPreview)
    {
        CharacterPreview* preview = entry.Get();
        if (!preview || preview == m_selectedCharacter.Get() || !preview->isInteractable)
            continue;
        const float distance = Vec2::Distance(preview->GetTransform().GetPosition().xy(), point);
        // Below the pick distance, and on equal distance the later preview of the list.
        if (distance < kPickDistance && distance <= pickedDistance)
        {
            picked = preview;
            pickedDistance = distance;
        }
    }
    // With nothing in reach the selection is empty, and the rest of this touch moves nothing.
    m_selectedCharacter = picked;
    if (picked)
        picked->BeginDrag();
}

void Grid::HoldTouch(Vec2 point)
{
    CharacterPreview* selected = m_selectedCharacter.Get();
    if (!selected)
        return;
    const GridSpot* spot = selected->GetGridSpot();
    // Measured from the spot, not from where the touch began, so a touch that lands off-centre may
    // drag at once. An offset of 0.8 squares to 0.64 and does not drag yet; 0.9 squares to 0.81
    // and does.
    const Vec2 origin = spot ? spot->position() : selected->GetTransform().GetPosition().xy();
    if (m_isDraging || (origin - point).SqrLength() > kDragThresholdSquared)
    {
        // Stays set until the touch ends, so bringing the preview back near its spot is still
        // released as a drag, not as a tap.
        m_isDraging = true;
        selected->Drag(point);
    }
}

void Grid::EndTouch(Vec2 point)
{
    // The drag flag tells EndDrag whether this was a drag or a tap, so it must be read before
    // ResetTouch clears it.
    if (CharacterPreview* selected = m_selectedCharacter.Get())
        selected->EndDrag(point, m_isDraging);
    ResetTouch();
}

void Grid::OnFrame()
{
    // A touch the grid does not take leaves no selection behind for a later touch to drag.
    if (!AcceptsTouches())
    {
        ResetTouch();
        return;
    }
    // One phase a frame: a new touch wins over a held one, and a held one over a release.
    const bool began = InputManager::touchDown();
    const bool held = !began && InputManager::isTouching();
    const bool ended = !began && !held && InputManager::touchUp();
    if (!began && !held && !ended)
        return;
    Camera* camera = TouchCamera();
    if (!camera)
    {
        ResetTouch();
        return;
    }
    const Vec2 screen = InputManager::touchPosition().xy();
    const Vec2 point = camera->ScreenToWorld(screen).xy();
    if (began)
    {
        // Drops what an earlier touch left behind, even when the new touch lands on UI and picks
        // nothing.
        ResetTouch();
        // A bench drag starting near a placed hero belongs to the bench, not to the hero.
        if (!IsOverUi(screen))
            PickPreview(point);
    }
    else if (held)
        HoldTouch(point);
    else
        EndTouch(point);
}

} // namespace ostrel
