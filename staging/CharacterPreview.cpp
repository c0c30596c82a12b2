/*
 * Moves a figure between grid spots and keeps three records in step: its own spot, that spot's
 * occupant and used flag, and the grid's list of ally previews. A drag runs through BeginDrag,
 * Drag for each finger move, and EndDrag, which swaps, places or benches the figure. Motion has
 * two sources: OnFrame glides towards m_targetPosition, and MoveToSpot runs a short tween during
 * which isTweened holds the glide back.
 */
#include "staging/CharacterPreview.h"

#include "engine/core/Engine.h"
#include "engine/core/TransformTweens.h"
#include "engine/io/Log.h"
#include "engine/platform/Platform.h"
#include "staging/CharacterPreviewCanvas.h"
#include "staging/Grid.h"
#include "staging/GridSpot.h"

#include <algorithm>

namespace ostrel
{

namespace
{

void LightImpact()
{
    Platform::haptics().Play(AHaptics::Pattern::LightImpact);
}

} // namespace

void CharacterPreview::Init(bool isEnemy, std::int32_t level)
{
    m_level = level;
    if (CharacterPreviewCanvas* canvas = m_characterPreviewCanvas.Get())
        canvas->Setup(m_idCharacter, isEnemy, level);
    // The scale is negated, not set, so a second Init for an enemy would turn the figure back.
    if (Object* figure = m_previewTransform.Get(); figure && isEnemy)
        figure->transform().localScale.x = -figure->transform().localScale.x;
    m_targetPosition = GetTransform().GetPosition().xy();
}

void CharacterPreview::SetPreviewGridSpot(GridSpot* spot)
{
    GridSpot* previous = m_previewGridSpot.Get();
    // Drag calls this for every finger move; without the early return the same spot's highlight
    // would be hidden and shown again each time.
    if (previous == spot)
        return;
    if (previous)
        previous->HidePreview(false);
    m_previewGridSpot = spot;
    if (spot)
        spot->ShowPreview();
}

void CharacterPreview::MoveToSpot(GridSpot& spot)
{
    isTweened = true;
    m_moveTween.Kill();
    // The callback runs after the tween, when the preview or the spot may already be destroyed, so
    // it captures Refs and checks each one.
    Ref<CharacterPreview> self = this;
    Ref<GridSpot> landing = &spot;
    m_moveTween = TweenPosition(GetTransform(), spot.GetTransform().GetPosition(), kPlaceDuration)
                      .SetEase(Ease::InSine)
                      .OnComplete(
                          [self, landing]
                          {
                              if (CharacterPreview* preview = self.Get())
                                  preview->isTweened = false;
                              if (GridSpot* reached = landing.Get())
                                  reached->PlaySmokeFeedback();
                          });
}

void CharacterPreview::SetGridSpot(GridSpot& gridSpot)
{
    // The old spot is freed before the new one is taken, so passing the current spot again still
    // leaves it marked as used.
    if (GridSpot* previous = m_gridSpot.Get())
    {
        previous->SetCharacterPreview(nullptr);
        previous->SetIsUsed(false);
    }
    m_gridSpot = &gridSpot;
    if (Grid* grid = Grid::Instance())
        grid->listAllyPreview.emplace_back(this);
    gridSpot.SetCharacterPreview(this);
    gridSpot.SetIsUsed(true);
    MoveToSpot(gridSpot);
    ApplyGridSpotModifier(gridSpot);
    onCharacterSetOnGrid.Invoke();
}

void CharacterPreview::SwapGridSpot(CharacterPreview& other)
{
    // Both spots are read first because the first branch overwrites other.m_gridSpot. With this on
    // spot 1 and other on spot 2, spot 1 ends with other and spot 2 with this.
    GridSpot* mine = m_gridSpot.Get();
    GridSpot* theirs = other.m_gridSpot.Get();
    if (mine)
    {
        mine->SetCharacterPreview(&other);
        other.m_gridSpot = mine;
        other.ApplyGridSpotModifier(*mine);
    }
    if (theirs)
    {
        theirs->SetCharacterPreview(this);
        m_gridSpot = theirs;
        ApplyGridSpotModifier(*theirs);
    }
}

void CharacterPreview::ResetGridSpot()
{
    if (GridSpot* spot = m_gridSpot.Get())
    {
        spot->SetCharacterPreview(nullptr);
        spot->SetIsUsed(false);
    }
    m_gridSpot = nullptr;
    Grid* grid = Grid::Instance();
    if (!grid)
        return;
    auto& list = grid->listAllyPreview;
    const auto found = std::find_if(list.begin(), list.end(),
                                    [this](const Ref<CharacterPreview>& entry) { return entry == this; });
    if (found != list.end())
        list.erase(found);
}

void CharacterPreview::RemoveCharacter()
{
    // The spot and the grid's list must let go of the preview before its object is destroyed.
    ResetGridSpot();
    GetEngine().Destroy(&GetObject());
}

void CharacterPreview::ApplyGridSpotModifier(GridSpot& gridSpot)
{
    CharacterPreviewCanvas* canvas = m_characterPreviewCanvas.Get();
    if (!canvas)
        return;
    if (gridSpot.bonusType() != SpotBonus::None)
        canvas->ShowBonusGroup(gridSpot);
    else
        canvas->ClearBonusGroup();
}

void CharacterPreview::BeginDrag()
{
    LightImpact();
    // The start point is kept because a figure hovered or displaced during the drag is sent there.
    m_basePos = GetTransform().GetPosition().xy();
}

void CharacterPreview::RestoreOldTargeted()
{
    if (CharacterPreview* occupant = m_oldPreviewTargeted.Get())
        occupant->m_targetPosition = m_oldOtherPreviewPos;
    m_oldPreviewTargeted = nullptr;
}

void CharacterPreview::Drag(Vec2 point)
{
    if (!isInteractable)
        return;
    // Must come before the new occupant is saved. Hovering the same occupant twice would otherwise
    // store the drag's start, its temporary target, as the place to return it to.
    RestoreOldTargeted();
    Grid* grid = Grid::Instance();
    GridSpot* closest = grid ? grid->GetClosestSpot(point) : nullptr;
    if (closest && closest->isUsed())
        if (CharacterPreview* occupant = closest->characterPreview())
        {
            m_oldPreviewTargeted = occupant;
            m_oldOtherPreviewPos = occupant->m_targetPosition;
            occupant->m_targetPosition = m_basePos;
        }
    SetPreviewGridSpot(closest);
    // Set last, so that hovering its own spot, where the occupant is this very preview, still
    // follows the finger. A finger at (2, 1) with the default offset gives (2, 1.5).
    m_targetPosition = point + m_mouseOffset;
}

void CharacterPreview::EndDrag(Vec2 point, bool drag)
{
    (void)point;
    if (!isInteractable)
        return;
    LightImpact();
    RestoreOldTargeted();
    GridSpot* spot = m_previewGridSpot.Get();
    if (!drag)
    {
        SetPreviewGridSpot(nullptr);
        ResetGridSpot();
        // Raised before the destruction, since listeners receive a reference to this preview's own
        // id string.
        onPreviewDropped.Invoke(m_idCharacter);
        GetEngine().Destroy(&GetObject());
        return;
    }
    if (spot && spot->isUsed())
    {
        CharacterPreview* occupant = spot->characterPreview();
        m_targetPosition = spot->position();
        // The occupant glides to where the drag began while this figure hops onto the spot.
        if (occupant)
            occupant->m_targetPosition = m_basePos;
        MoveToSpot(*spot);
        if (CharacterPreviewCanvas* canvas = m_characterPreviewCanvas.Get())
            canvas->ShowBonusGroup(*spot);
        if (occupant)
            SwapGridSpot(*occupant);
    }
    else if (spot)
    {
        SetGridSpot(*spot);
        // SetGridSpot leaves the target alone; without this line the glide would pull the figure
        // back to the finger's last point once the hop ends.
        m_targetPosition = spot->position();
    }
    SetPreviewGridSpot(nullptr);
}

void CharacterPreview::OnPointerClick()
{
    Log::Debug("CharacterPreview - tap on " + GetObject().name());
    if (!isInteractable)
        return;
    LightImpact();
    onPreviewDropped.Invoke(m_idCharacter);
    RemoveCharacter();
}

void CharacterPreview::OnFrame()
{
    if (isTweened)
        return;
    Transform& transform = GetTransform();
    const Vec3 position = transform.GetPosition();
    // Each frame leaves 70% of the distance: from 10 units away the steps are 3, then 2.1, then
    // 1.47. Below, z shrinks towards 0 at the same rate.
    const Vec2 step = (m_targetPosition - position.xy()) * kGlideFactor;
    transform.SetPosition({position.x + step.x, position.y + step.y, position.z - position.z * kGlideFactor});
}

} // namespace ostrel
