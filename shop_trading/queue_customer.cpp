#include "shop_trading/queue_customer.h"

#include <charconv>
#include <string>

#include "engine_interface/log.h"
#include "engine_interface/random.h"
#include "engine_interface/scenes.h"
#include "game_common/scene_objects.h"
#include "shop_trading/inventroy_purchase_handler.h"

namespace {

constexpr std::string_view kEndVolume = "EndPos";  // both sides leave through the same volume

}  // namespace

// [SECTION] start

void QueueCustomer::start() {
    agent = getComponent<engine::NavMeshAgent>();
    anim = getComponent<engine::Animator>();
    collider_ = getComponent<engine::Collider>();
    body_ = getComponent<engine::Rigidbody>();
    totalTimeTowait = TimeToWait;
    FirstPos = engine::findWithTag(side_->firstPosTag);
    SecondPos = engine::findWithTag(side_->secondPosTag);
    ChairPos = engine::findWithTag(side_->chairPosTag);
    ShopPos = engine::findWithTag(side_->shopPosTag);
    EndPos = engine::findWithTag(side_->endPosTag);
    SitPos = engine::findWithTag(side_->sitPosTag);
    if (!side_->places())
        engine::log::error("SHOP", "no queue place handler for '{}'", object().path());
    chooseItem();
}

void QueueCustomer::chooseItem() {
    InventroyPurchaseHandler* catalogue = InventroyPurchaseHandler::instance.get();
    if (!catalogue || catalogue->category.empty()) {
        engine::log::error("SHOP", "no catalogue for '{}' to choose from", object().path());
        return;
    }
    auto& categories = catalogue->category;
    categroy = engine::random::range(0, int(categories.size()));
    auto& items = categories[size_t(categroy)].subcategory;
    if (items.empty()) {
        engine::log::error("SHOP", "catalogue category {} has no items", categroy);
        return;
    }
    subcatgroy = engine::random::range(0, int(items.size()));
    const auto& item = items[size_t(subcatgroy)];
    if (!ThinkBox) return;
    if (auto* image = componentAt<engine::Image>(*ThinkBox, "[0]"))
        image->sprite = item.imagesprirte;
    if (auto* text = componentAt<engine::Text>(*ThinkBox, "[1]"))
        text->text = side_->thought + item.name;
}

// [SECTION] each frame

void QueueCustomer::update() {
    QueuePlaces* s = side_->places();
    if (!s) return;
    if (DealDone)
        leave(*s);
    else
        placeLogic(*s);
    // The routine starts once; later places only reset the patience it counts down.
    if (holdsPlace() && !timerstart) {
        timerstart = true;
        startRoutine(Timer());
        if (FillImg && FillImg->object().parent()) FillImg->object().parent()->setActive(true);
    }
}

void QueueCustomer::dealEnded(bool pass) {
    DealDone = true;
    if (pass && ShoppingBag) ShoppingBag->setActive(side_->showBagOnPass);
}

void QueueCustomer::placeLogic(QueuePlaces& s) {
    const bool first = (!s.firstpos || gotodestination) && !firstposoccur && !s.FirstPosOccur;
    const bool second =
        (!s.Secondpos || gotodestination) && !firstposoccur && !secondposoccur && !s.SecondPosOccur;
    // The chair tests its claim, not its arrival: a customer that claimed the chair volume on
    // its way no longer heads for it.
    const bool chair = (!s.chairpos || gotodestination) && !secondposoccur && !firstposoccur &&
                       !s.chairpos && !chairoccur;
    if (first)
        headFor(First, s);
    else if (second)
        headFor(Second, s);
    else if (chair)
        headFor(Chair, s);
    else
        passBy();
}

void QueueCustomer::headFor(Place place, QueuePlaces& s) {
    const engine::Ref<engine::Object>& target = place == First    ? FirstPos
                                                : place == Second ? SecondPos
                                                                  : ChairPos;
    if (!target) return;
    // Moving up gives the place behind free at once, not only when its volume reports it.
    releasePlaces(s, place);
    readyToWalk(target->transform().position());
    if (!near(target)) return;
    if (place == First)
        arriveFirst(s);
    else if (place == Second)
        arriveSecond(s);
    else
        sitDown(s);
}

void QueueCustomer::readyToWalk(engine::Vec3 destination) {
    if (collider_) collider_->setEnabled(true);
    if (body_) body_->isKinematic = false;
    if (agent) {
        agent->setEnabled(true);
        agent->isStopped = false;
    }
    setAnim("Walk", true);
    setAnim("Sit", false);
    if (agent) agent->setDestination(destination);
}

void QueueCustomer::arriveFirst(QueuePlaces& s) {
    s.FirstPosOccur = true;
    transform().setEulerAngles(side_->facing);
    stopWalking();
    firstposoccur = true;
    gotodestination = false;
    setAnim("Walk", false);
    side_->atCounter(object());
    TimeToWait = totalTimeTowait = FirstPositionTime;
}

void QueueCustomer::arriveSecond(QueuePlaces& s) {
    s.SecondPosOccur = true;
    gotodestination = false;
    stopWalking();
    secondposoccur = true;
    setAnim("Walk", false);
    transform().setEulerAngles(side_->facing);
    TimeToWait = totalTimeTowait = SecondPositionTim;
}

void QueueCustomer::sitDown(QueuePlaces& s) {
    // Collider, body and agent go first: switching the collider off reports leaving every
    // volume it is in, and the chair's flags set below must outlast that. With the agent off
    // nothing carries the customer back from the seat.
    if (collider_) collider_->setEnabled(false);
    if (body_) body_->isKinematic = true;
    stopWalking();
    if (agent) agent->setEnabled(false);
    if (SitPos) {
        transform().setPosition(SitPos->transform().position());
        transform().setRotation(SitPos->transform().rotation());
    }
    setAnim("Sit", true);  // "Walk" stays as it was
    s.ChairPosOccur = true;
    gotodestination = false;
    chairoccur = true;
    s.chairpos = claimed_[Chair] = true;
    TimeToWait = totalTimeTowait = ChairWaitingTime;
}

// No place for this customer: it walks past the shop position to the end point.
void QueueCustomer::passBy() {
    if (holdsPlace() || endpos) return;
    if (agent) agent->isStopped = false;
    setAnim("Walk", true);
    if (agent && ShopPos) agent->setDestination(ShopPos->transform().position());
    if (!near(ShopPos)) return;
    if (FillImg) FillImg->object().setActive(false);
    endpos = true;
    if (agent && EndPos) agent->setDestination(EndPos->transform().position());
    departOnce();
}

void QueueCustomer::leave(QueuePlaces& s) {
    releasePlaces(s);
    // A customer leaving from the chair gets up first.
    readyToWalk(EndPos ? EndPos->transform().position() : transform().position());
    if (FillImg && FillImg->object().parent()) FillImg->object().parent()->setActive(false);
    setActive(ThinkBox, false);
    departOnce();
}

// Every departure gives the spawner its count back once, a walk past the full shop too: a count
// never returned would keep the spawner from ever filling the place again.
void QueueCustomer::departOnce() {
    if (decrement) return;
    decrement = true;
    side_->departed();
}

void QueueCustomer::onDestroy() {
    if (QueuePlaces* s = side_->places()) releasePlaces(*s);
}

void QueueCustomer::releasePlaces(QueuePlaces& s, int keep) {
    for (int p = First; p < kPlaces; ++p)
        if (p != keep) release(s, Place(p));
}

void QueueCustomer::release(QueuePlaces& s, Place place) {
    bool& claim = place == First ? s.firstpos : place == Second ? s.Secondpos : s.chairpos;
    bool& arrival = place == First    ? s.FirstPosOccur
                    : place == Second ? s.SecondPosOccur
                                      : s.ChairPosOccur;
    bool& held = place == First ? firstposoccur : place == Second ? secondposoccur : chairoccur;
    if (claimed_[place]) claim = false;
    if (held) arrival = false;
    claimed_[place] = false;
    held = false;
}

void QueueCustomer::stopWalking() {
    if (agent) agent->isStopped = true;
}

void QueueCustomer::setAnim(const char* parameter, bool value) {
    if (anim) anim->setBool(parameter, value);
}

// On the floor plane: a place's marker may stand at any height over its spot.
bool QueueCustomer::near(const engine::Ref<engine::Object>& place) const {
    if (!place) return false;
    const engine::Vec3 d = place->transform().position() - transform().position();
    return glm::length(glm::vec2(d.x, d.z)) < kArrivalDistance;
}

// [SECTION] patience

engine::Routine QueueCustomer::Timer() {
    while (true) {
        if (!(TimeToWait > 0)) {
            // It gives up and leaves from wherever it waits; nobody else's deal ends with it.
            DealDone = true;
            stopAllRoutines();
            co_return;
        }
        co_await engine::wait::seconds(1);
        TimeToWait -= 1;
        showPatience();
    }
}

void QueueCustomer::showPatience() {
    // A place granted no patience leaves nothing to divide by.
    if (FillImg) FillImg->fillAmount = totalTimeTowait > 0 ? TimeToWait / totalTimeTowait : 0;
    if (!TimeText) return;
    char digits[32];
    auto end = std::to_chars(digits, digits + sizeof digits, TimeToWait).ptr;
    TimeText->text.assign(digits, end);
}

// [SECTION] place volumes

void QueueCustomer::onTriggerEnter(engine::Collider& other) {
    const std::string& tag = other.object().tag();
    if (tag == kEndVolume) {
        engine::destroy(object());
        return;
    }
    QueuePlaces* s = side_->places();
    // One on its way out claims nothing: getting up from the chair puts it inside that volume.
    if (!s || DealDone) return;
    auto claim = [this](bool& claimed, Place place) {
        if (claimed) return;
        claimed = claimed_[place] = true;
        gotodestination = true;
    };
    if (tag == side_->firstPosVolume) claim(s->firstpos, First);
    if (tag == side_->secondPosVolume) claim(s->Secondpos, Second);
    if (tag == side_->chairPosVolume) claim(s->chairpos, Chair);
}

// Only what this customer claimed or holds is freed: one walking through a place on its way
// elsewhere leaves the customer standing there its place.
void QueueCustomer::onTriggerExit(engine::Collider& other) {
    QueuePlaces* s = side_->places();
    if (!s) return;
    const std::string& tag = other.object().tag();
    if (tag == side_->firstPosVolume) release(*s, First);
    if (tag == side_->secondPosVolume) release(*s, Second);
    if (tag == side_->chairPosVolume) release(*s, Chair);
}
