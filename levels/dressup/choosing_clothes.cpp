// Choosing clothes: the tabs, the drifting list of item cells, taps that put an item on the
// child, drags that scroll the list, and buying a locked item.

#include "engine/storage/key_value_store.h"
#include "levels/dressup/reloading.h"
#include "services/carry.h"
#include "services/coin_spend.h"
#include "services/coins.h"
#include "services/drift_list.h"
#include "services/effects.h"
#include "services/figure.h"
#include "services/lockable.h"
#include "services/press_feedback.h"
#include "services/scene_kit.h"
#include "services/switch_sprite.h"

using namespace engine;
using namespace dressup;

namespace {

// Besides the dress itself, this store carries the open tab and the pressed cell from one handler
// to the next, under partId and currentSprId.
KeyValueStore& store() { return KeyValueStore::getInstance(); }

}  // namespace

// The tag that loadingRes() gave the tab is looked up in the family table, so the tab tagged 2
// yields hair, number 2.
int Reloading::openFamily() const {
    const ui::Button* open = openTabButton.get();
    if (!open) return 0;
    return static_cast<int>(kFamiliesTable.at(open->getTag()).family);
}

Reloading::ItemPanel* Reloading::openPanel() {
    const int family = openFamily();
    // Zero is caught here because no panel has that number; the table would fall back to its first
    // entry instead of reporting that nothing is open.
    return family == 0 ? nullptr : &panels_.at(family);
}

Reloading::Cell& Reloading::cellAt(int family, int n) {
    // The family passes through kFamiliesTable first, so a damaged number from the store lands on
    // the first family's panel.
    return panels_.at(static_cast<int>(kFamiliesTable.at(family).family)).cells.at(n);
}

void Reloading::onPartBtn(Node* sender, TouchPhase phase) {
    if (!releasedWithFeedback(sender, phase, kPlainButton)) return;
    auto* pressed = dynamic_cast<ui::Button*>(sender);
    if (!pressed) return;
    sound_->playBtnSounds(playBtnSe::soundButton);
    openTab(*pressed);
}

void Reloading::openTab(ui::Button& pressed) {
    const int family = static_cast<int>(kFamiliesTable.at(pressed.getTag()).family);
    if (ui::Button* open = openTabButton.get()) {
        open->setTouchEnabled(true);
        // Must be read while openTabButton still names the old tab, since openFamily() works from
        // it.
        const int closing = openFamily();
        tabs_.at(closing).highlight->setVisible(false);
        Node& frame = *panels_.at(closing).frame;
        frame.stopAllActions();  // a slide still running would carry it back in
        frame.setVisible(false);
        frame.setPosition(kPanelOut);
    }

    // The cover lasts 0.5 s and the slide 0.4 s, so the cover is still up when the panel arrives.
    kit::coverFor(*this, cover_, kTabCover);
    pressed.setTouchEnabled(false);  // an open tab cannot be pressed again
    tabs_.at(family).highlight->setVisible(true);

    Node& frame = *panels_.at(family).frame;
    frame.setVisible(true);
    kit::bounceInSlide(frame, kPanelIn, kPanelSlide);
    openTabButton = Ref<ui::Button>(&pressed);
    startUpdate();

    // The end of a touch finds its family through partId; currentSprId is dropped because it
    // numbered a cell of the panel just closed.
    store().setInt(keys::partId, family);
    store().remove(keys::currentSprId);
    loadingPos();
    fillPanel(family);
}

// Resets every cell on each opening, so drift, scrolling, old highlights and locks opened since
// the last visit leave no trace. Needs itemGrid to be filled, which is why openTab() calls
// loadingPos() first.
void Reloading::fillPanel(int family) {
    const FamilyRow& row = kFamiliesTable.at(family);
    ItemPanel& panel = panels_.at(family);
    for (auto [i, cell] : panel.cells) {
        Node* node = cell.node.get();
        if (!node) continue;  // reported when it was looked up
        node->setTag(i);
        node->setPosition(itemGrid.at(i));
        node->setScale(1.f);
        // For hair item 3 the cell stands at (145, 150) and shows "Image/Reload/2/hair_3.png" at
        // (115, 115), scaled to 0.4. Headwear rows have no position, so those icons stay where the
        // scene file put them.
        const IconPlacement& place = row.icons.at(i);
        cell.icon->setTexture(iconPicture(row, i));
        if (place.position) cell.icon->setPosition(*place.position);
        cell.icon->setScale(place.scale);
        cell.highlight->setVisible(false);
        showLockLook(*node, *row.locks, i);
    }
    // The cell of the item tried on carries the highlight; a worn value outside the catalogue
    // (a damaged store) leaves every cell plain.
    chosenItem.reset();
    const int tried = store().getInt(row.workingKey);
    if (panel.cells.holds(tried)) {
        Cell& cell = panel.cells.at(tried);
        cell.highlight->setVisible(true);
        chosenItem = cell.node;
    }
}

// Runs between startUpdate() and stopUpdate(), and does nothing until a first tab is open. The
// elapsed time is not passed on to the drift.
void Reloading::update(float /*dt*/) {
    ItemPanel* panel = openPanel();
    if (!panel) return;
    for (auto [i, cell] : panel->cells) drift::step(*cell.node, drift::kDressUpCells);
}

bool Reloading::onTouchBegan(Touch& touch) {
    const Vec2 point = touch.getLocation();
    // onSureBtn() raises the stage to 2; from then on touches only collect coins, and the move,
    // end and cancel handlers return at once.
    if (stage == 2) {
        reward_.collectAt(point);
        return true;
    }
    panelTouchBegan(point);
    return true;
}

void Reloading::panelTouchBegan(Vec2 point) {
    ItemPanel* panel = openPanel();
    if (!panel || !kPanelArea.holds(point)) return;
    touchInPanel = true;
    if (!panelIdle) return;  // another finger is already on the panel
    panelIdle = false;
    // The list holds still under the finger, even when no cell is hit, so that a drag may begin in
    // a gap.
    stopUpdate();
    for (auto [i, item] : panel->cells) {
        Node* cell = item.node.get();
        if (!cell || !cell->hitBox().containsPoint(point)) continue;
        cell->setScale(kPressedCellScale);
        itemPressed = true;
        sound_->playBtnSounds(playBtnSe::soundTouch);
        // Remembered for the end of the touch, which must restore this cell's scale and may act on
        // it.
        store().setInt(keys::currentSprId, i);
        return;
    }
}

void Reloading::onTouchMoved(Touch& touch) {
    if (stage != 1 || !touchInPanel) return;
    const Vec2 point = touch.getLocation();
    // At x = 610, for example, the finger is still inside the area but already on its edge: the
    // drift resumes and this move scrolls nothing.
    if (kPanelArea.reachesEdge(point)) {
        startUpdate();
        return;
    }
    // Once the finger has left the tolerance, isTap stays false until the touch ends, so coming
    // back near the start keeps scrolling and cannot select an item.
    if (carry::leftTapTolerance(touch.getStartLocation(), point)) {
        isTap = false;
    } else if (isTap) {
        return;  // small jitter does not scroll
    }
    ItemPanel* panel = openPanel();
    if (!panel) return;
    for (auto [i, cell] : panel->cells)
        drift::scroll(*cell.node, touch.getDelta(), drift::kDressUpCells);
}

// Shared by lifted and cancelled touches: frees the panel for the next finger and sets the list
// drifting again.
void Reloading::endPanelTouch() {
    touchInPanel = false;
    panelIdle = true;
    startUpdate();
}

// The flags are reset before the early returns, so each way out leaves them ready for the next
// touch. An item is chosen only if the touch stayed a tap and was lifted over the cell it pressed.
void Reloading::onTouchEnded(Touch& touch) {
    if (stage != 1 || !touchInPanel) return;
    endPanelTouch();
    // Every panel touch ends the drag it may have been: a drag that began between the cells
    // (pressing none) must not turn the next tap into a drag.
    const bool tapped = isTap;
    isTap = true;
    if (!itemPressed) return;
    itemPressed = false;

    const int family = static_cast<int>(kFamiliesTable.at(store().getInt(keys::partId)).family);
    const int n = store().getInt(keys::currentSprId);
    Cell& cell = cellAt(family, n);
    if (!cell.node) return;  // told when it was looked up
    Node& node = *cell.node;
    // Restored before the tap test, because a drag that began on a cell has shrunk it too.
    node.setScale(1.f);
    if (!tapped) return;  // the press became a drag
    if (!node.hitBox().containsPoint(touch.getLocation())) return;

    if (owns(*kFamiliesTable.at(family).locks, n)) {
        putOn(family, n, cell);
    } else {
        buy(family, n, cell);
    }
}

void Reloading::onTouchCancelled(Touch& /*touch*/) {
    if (stage != 1 || !touchInPanel) return;
    endPanelTouch();
    isTap = true;
    if (!itemPressed) return;
    itemPressed = false;
    // The keys still name the cell that panelTouchBegan() shrank, so it can be given back its size
    // without choosing it.
    const int family = static_cast<int>(kFamiliesTable.at(store().getInt(keys::partId)).family);
    cellAt(family, store().getInt(keys::currentSprId)).node->setScale(1.f);
}

// Highlight, sound and confirm button change at once; the figure and the working key follow after
// kChangeSeconds, when the cover is lifted. dressChanged also tells restoreAfterPhotograph()
// whether to show the confirm button again.
void Reloading::putOn(int family, int n, Cell& cell) {
    if (chosenItem == cell.node) return;  // already on the child
    // The test on other.node matters when nothing is chosen yet: an empty cell would otherwise
    // equal the empty chosenItem.
    for (auto [f, panel] : panels_)
        for (auto [i, other] : panel.cells)
            if (other.node && other.node == chosenItem) other.highlight->setVisible(false);
    sound_->stopSe();
    sound_->playVoiceSounds(playVoiceSe::voiceAppreciate);

    chosenItem = cell.node;
    dressChanged = true;
    sureBtn_->setVisible(true);
    cover_->setVisible(true);
    cell.highlight->setVisible(true);
    const FamilyRow& row = kFamiliesTable.at(family);
    if (row.family != DressFamily::cloth) loadingPos();

    sound_->playBtnSounds(playBtnSe::soundStar);
    effects::burst(*this, row.burst);
    // The callback captures the numbers rather than the cell and looks the row up again. It writes
    // the working key only; the worn key changes in onSureBtn().
    kit::afterSeconds(*this, kChangeSeconds, [this, family, n] {
        cover_->setVisible(false);
        const FamilyRow& changed = kFamiliesTable.at(family);
        store().setInt(changed.workingKey, n);
        applyDressPart(*figure_, changed.family, n);
    });
}

void Reloading::buy(int family, int n, Cell& cell) {
    // coins::buy gets the lock table and the item number, and reaches the spending through the
    // callback. Its number argument is ignored, as glodLock() reads the total itself.
    coins::buy(
        *cell.node, *kFamiliesTable.at(family).locks, n,
        [this](std::int32_t, Node& bought, const auto& alongWith) { glodLock(bought, alongWith); });
}

void Reloading::glodLock(Node& item, const coins::AlongWith& alongWith) {
    coins::spend({*this, cover_, money_}, item, coins::total(), coins::kDressUpSpend, alongWith);
}
