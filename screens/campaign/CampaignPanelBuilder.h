// Builds the campaign hub: for now a titled full-screen panel.
#pragma once

namespace ostrel
{

class CampaignPanel;
class Object;

struct CampaignPanelBuilder
{
    // Builds it under the UI manager's canvas node `canvas`.
    static CampaignPanel& Build(Object& canvas);
};

} // namespace ostrel
