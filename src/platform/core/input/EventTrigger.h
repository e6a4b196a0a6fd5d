#pragma once
// Per-node pointer event dispatcher: a list of (event type, handler) entries.
// Handlers of the type run in the order added; a handler may clear or add entries
// while it runs (the change applies from the next event).
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/input/PointerHandlers.h"
#include "platform/core/scene/Component.h"

namespace lollan {

enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    Drag,
    Drop,
    Scroll,
    UpdateSelected,
    Select,
    Deselect,
    Move,
    InitializePotentialDrag,
    BeginDrag,
    EndDrag,
    Submit,
    Cancel,
};

class EventTrigger : public ComponentBase<EventTrigger>,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    using Handler = std::function<void(PointerEventData&)>;

    EventTrigger() = default;
    // Entries belong to whoever wired the original; a clone starts empty.
    EventTrigger(const EventTrigger& other) : ComponentBase<EventTrigger>(other) {}

    void add(EventTriggerType type, Handler handler);
    void clear();
    std::size_t count() const { return entries_.size(); }
    std::size_t count(EventTriggerType type) const;
    // Runs the handlers of one type (also for scripted flows and tests).
    void invoke(EventTriggerType type, PointerEventData& e);

    bool catchesPointer() const override { return true; }
    // Only a trigger with drag entries keeps a drag; else a scroll view above it scrolls.
    bool takesDrag() const override;
    void onPointerDown(PointerEventData& e) override { invoke(EventTriggerType::PointerDown, e); }
    void onPointerUp(PointerEventData& e) override { invoke(EventTriggerType::PointerUp, e); }
    void onPointerClick(PointerEventData& e) override { invoke(EventTriggerType::PointerClick, e); }
    void onPointerEnter(PointerEventData& e) override { invoke(EventTriggerType::PointerEnter, e); }
    void onPointerExit(PointerEventData& e) override { invoke(EventTriggerType::PointerExit, e); }
    void onBeginDrag(PointerEventData& e) override { invoke(EventTriggerType::BeginDrag, e); }
    void onDrag(PointerEventData& e) override { invoke(EventTriggerType::Drag, e); }
    void onEndDrag(PointerEventData& e) override { invoke(EventTriggerType::EndDrag, e); }

    // The node's trigger, added when it has none.
    static EventTrigger& of(Node& node);

private:
    struct Entry {
        EventTriggerType type;
        Handler handler;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace lollan
