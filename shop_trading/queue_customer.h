#pragma once
// A customer who queues at one side of the counter: picks a catalogue item, walks to the first
// free place of its side (first place, second place, chair), moves up as places ahead free,
// counts its patience down once per second, and leaves to the end point when its deal is over
// or its patience runs out. Buyers and sellers are this behaviour with their own side's places,
// tags and partners.
#include <string_view>

#include "engine_interface/animation.h"
#include "engine_interface/component.h"
#include "engine_interface/math.h"
#include "engine_interface/navigation.h"
#include "engine_interface/object.h"
#include "engine_interface/physics.h"
#include "engine_interface/reflect.h"
#include "engine_interface/routine.h"
#include "engine_interface/ui.h"
#include "shop_trading/queue_places.h"

/// What sets one side of the counter apart from the other.
struct CustomerSide {
    const char* firstPosTag;  ///< Tags of the place objects searched at start.
    const char* secondPosTag;
    const char* chairPosTag;
    const char* shopPosTag;
    const char* endPosTag;
    const char* sitPosTag;
    const char* firstPosVolume;  ///< Tags of the place volumes claimed on entering.
    const char* secondPosVolume;
    const char* chairPosVolume;
    const char* thought;       ///< Put before the item's name in the thought bubble.
    engine::Vec3 facing;       ///< Euler angles (degrees) on arrival at the first and second place.
    bool showBagOnPass;        ///< A passed deal shows (buyers) or hides (sellers) ShoppingBag.
    QueuePlaces* (*places)();  ///< The side's shared place flags, or nullptr.
    void (*atCounter)(engine::Object& customer);  ///< Registers at the side's deal handler.
    void (*departed)();                           ///< Tells the spawner, once.
};

class QueueCustomer : public engine::Component {
public:
    /// Metres from a place's spot, on the floor plane, that count as there: near enough to
    /// stand in the place's volume and where the counter's crosshair looks for it.
    static constexpr float kArrivalDistance = 0.5f;

    engine::Ref<engine::NavMeshAgent> agent;  ///< Its own, fetched at start.
    engine::Ref<engine::Animator> anim;       ///< Its own, fetched at start.
    engine::Ref<engine::Object> FirstPos;     ///< The place objects, found by tag at start.
    engine::Ref<engine::Object> SecondPos;
    engine::Ref<engine::Object> ChairPos;
    engine::Ref<engine::Object> ShopPos;
    engine::Ref<engine::Object> EndPos;
    engine::Ref<engine::Object> SitPos;
    bool timerstart = false;      ///< The patience routine was started (once per customer).
    bool firstposoccur = false;   ///< Arrived at the first place and not yet left its volume.
    bool secondposoccur = false;  ///< The same for the second place.
    bool chairoccur = false;      ///< The same for the chair.
    bool endpos = false;          ///< Turned from the shop position towards the end point.
    bool DealDone = false;        ///< Set by the deal handler; the customer then leaves.
    float TimeToWait = 0;         ///< Seconds of patience left.
    float totalTimeTowait = 0;    ///< Full patience of the current place, seconds.
    engine::Ref<engine::Image> FillImg;       ///< Patience fill; its parent is the timer widget.
    engine::Ref<engine::Text> TimeText;       ///< Seconds left.
    engine::Ref<engine::Object> ShoppingBag;  ///< Shown (buyer) or hidden (seller) on a pass.
    bool gotodestination = false;  ///< Claimed, by entering its volume, the place it walks to.
    int categroy = 0;              ///< The item's category index in the catalogue.
    int subcatgroy = 0;            ///< The item's index within its category.
    engine::Ref<engine::Object> ThinkBox;  ///< Thought bubble: child 0 image, child 1 text.
    float FirstPositionTime = 0;           ///< Patience granted at the first place, seconds.
    float SecondPositionTim = 0;           ///< At the second place, seconds.
    float ChairWaitingTime = 0;            ///< At the chair, seconds.
    bool decrement = false;                ///< The spawner was told of this customer's departure.

    /// At the first place of its side, with patience left and no deal done: the player may
    /// open an offer with it.
    bool readyToDeal() const { return TimeToWait > 0 && !DealDone && firstposoccur; }
    /// An offer was opened with it: its patience stops where it is.
    void dealStarted() { stopAllRoutines(); }
    /// The offer ended: it leaves now; a pass hands the goods over (the side's bag change).
    void dealEnded(bool pass);

    void start();
    void update();
    void onDestroy();
    void onTriggerEnter(engine::Collider& other);
    void onTriggerExit(engine::Collider& other);
    /// Counts TimeToWait down once per game second; at 0 the customer gives up and leaves.
    engine::Routine Timer();

protected:
    explicit QueueCustomer(const CustomerSide& side) : side_(&side) {}
    /// The editor-set fields, for the derived types' reflection.
    template <class T>
    static void reflectFields(engine::Reflect<T>& r) {
        r.template field<&T::TimeToWait>("TimeToWait")
            .template field<&T::FillImg>("FillImg")
            .template field<&T::TimeText>("TimeText")
            .template field<&T::ShoppingBag>("ShoppingBag")
            .template field<&T::ThinkBox>("ThinkBox")
            .template field<&T::FirstPositionTime>("FirstPositionTime")
            .template field<&T::SecondPositionTim>("SecondPositionTim")
            .template field<&T::ChairWaitingTime>("ChairWaitingTime");
    }

private:
    enum Place { First, Second, Chair, kPlaces };
    void chooseItem();
    void placeLogic(QueuePlaces& s);
    void headFor(Place place, QueuePlaces& s);
    /// Frees the places this customer claimed or holds, except `keep`: whatever moved it out
    /// of their volumes, the next customer may take them.
    void releasePlaces(QueuePlaces& s, int keep = kPlaces);
    void release(QueuePlaces& s, Place place);
    void readyToWalk(engine::Vec3 destination);
    void arriveFirst(QueuePlaces& s);
    void arriveSecond(QueuePlaces& s);
    void sitDown(QueuePlaces& s);
    void passBy();
    void leave(QueuePlaces& s);
    void departOnce();
    void stopWalking();
    void setAnim(const char* parameter, bool value);
    bool holdsPlace() const { return firstposoccur || secondposoccur || chairoccur; }
    bool near(const engine::Ref<engine::Object>& place) const;
    void showPatience();

    const CustomerSide* side_;
    engine::Ref<engine::Collider> collider_;
    engine::Ref<engine::Rigidbody> body_;
    bool claimed_[kPlaces] = {};  ///< This customer set the place's claim flag.
};
