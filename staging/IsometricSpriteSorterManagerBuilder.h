// The scene's sorter manager, following the main camera's height.
#pragma once

namespace ostrel
{

class Camera;
class Engine;
class IsometricSpriteSorterManager;
class Object;

struct IsometricSpriteSorterManagerBuilder
{
    static IsometricSpriteSorterManager* Build(Engine& engine, Object* parent, Camera& camera);
};

} // namespace ostrel
