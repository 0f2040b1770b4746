#pragma once

namespace engine {

// Implemented by components that want to know when a renderer on their own object comes into the view of
// any camera, and when no camera sees it any more (`class Arrow : public Component, public
// IVisibilityHandler`). The notices come during the frame's drawing, after every camera has drawn.
class IVisibilityHandler
{
public:
    virtual ~IVisibilityHandler() = default;

    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

protected:
    IVisibilityHandler() = default;
    IVisibilityHandler(const IVisibilityHandler&) = default;
    IVisibilityHandler& operator=(const IVisibilityHandler&) = default;
};

} // namespace engine
