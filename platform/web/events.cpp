// The event queue: the page pushes keyboard and mouse events as they happen,
// the game takes them one at a time.
#include <allegro5/allegro.h>
#include <emscripten.h>

#include "canvas.h"

struct ALLEGRO_EVENT_SOURCE {
    unsigned bit;
};
static ALLEGRO_EVENT_SOURCE keyboard{1}, mouse{2}, display_source{4};

// A ring of fixed size. The game merges a run of waiting moves into its last
// (take_event), so a full ring first makes room the same way; see
// starhold_web_push_event for a ring full of keys and clicks.
static constexpr unsigned QUEUE_SIZE = 256;
// Kept for the releases of buttons already down: one for each button number the
// page sends (0 to 3).
static constexpr unsigned RELEASE_ROOM = 4;
struct ALLEGRO_EVENT_QUEUE {
    unsigned sources;
    ALLEGRO_EVENT events[QUEUE_SIZE];
    unsigned head, count;
    unsigned refused_presses; // a bit per button whose press found no room
};
static ALLEGRO_EVENT_QUEUE queue;

bool al_install_keyboard() {
    starhold_js_install_keyboard();
    return true;
}

bool al_install_mouse() {
    starhold_js_install_mouse();
    return true;
}

ALLEGRO_EVENT_SOURCE *al_get_keyboard_event_source() {
    return &keyboard;
}

ALLEGRO_EVENT_SOURCE *al_get_mouse_event_source() {
    return &mouse;
}

ALLEGRO_EVENT_SOURCE *al_get_display_event_source(ALLEGRO_DISPLAY *) {
    return &display_source;
}

ALLEGRO_EVENT_QUEUE *al_create_event_queue() {
    queue = ALLEGRO_EVENT_QUEUE{};
    return &queue;
}

void al_destroy_event_queue(ALLEGRO_EVENT_QUEUE *destroyed) {
    destroyed->sources = 0;
    destroyed->count = 0;
}

void al_register_event_source(ALLEGRO_EVENT_QUEUE *to, ALLEGRO_EVENT_SOURCE *source) {
    to->sources |= source->bit;
}

static ALLEGRO_EVENT &waiting(ALLEGRO_EVENT_QUEUE *queue, unsigned k) {
    return queue->events[(queue->head + k) % QUEUE_SIZE];
}

bool al_peek_next_event(ALLEGRO_EVENT_QUEUE *from, ALLEGRO_EVENT *event) {
    if (from->count == 0) return false;
    *event = waiting(from, 0);
    return true;
}

bool al_drop_next_event(ALLEGRO_EVENT_QUEUE *from) {
    if (from->count == 0) return false;
    from->head = (from->head + 1) % QUEUE_SIZE;
    from->count -= 1;
    return true;
}

bool al_get_next_event(ALLEGRO_EVENT_QUEUE *from, ALLEGRO_EVENT *event) {
    return al_peek_next_event(from, event) && al_drop_next_event(from);
}

static bool is_move(const ALLEGRO_EVENT &event) {
    return event.type == ALLEGRO_EVENT_MOUSE_AXES;
}

// Drops the earlier of the first two moves in a row, which the game would
// have merged into the later one anyway (wheel steps added up); false when no
// two moves are adjacent.
static bool merge_two_moves(ALLEGRO_EVENT_QUEUE *in) {
    for (unsigned k = 0; k + 1 < in->count; k++) {
        if (!is_move(waiting(in, k)) || !is_move(waiting(in, k + 1))) continue;
        waiting(in, k + 1).mouse.dz += waiting(in, k).mouse.dz;
        for (unsigned later = k; later + 1 < in->count; later++)
            waiting(in, later) = waiting(in, later + 1);
        in->count -= 1;
        return true;
    }
    return false;
}

// Called by the page: a key down carries its keycode in a; mouse events carry
// x, y and the button, and a move the wheel steps turned with it.
//
// Moves never push out a key or a click: when the ring is full they merge. A
// ring full of keys and clicks means the game has taken no input for seconds
// (it takes 60 events a second); new keys and presses are then refused, a
// refused press together with its release, so the game never sees a release
// without its press. Everything but a release stops a few slots early, so the
// release of a button already down always finds room: no button stays held in
// the game after it was let go.
extern "C" EMSCRIPTEN_KEEPALIVE void starhold_web_push_event(int type, int a, int b, int c,
                                                             int wheel) {
    const bool from_keyboard = type == ALLEGRO_EVENT_KEY_DOWN;
    if (!(queue.sources & (from_keyboard ? keyboard.bit : mouse.bit))) return;
    ALLEGRO_EVENT pushed;
    if (from_keyboard)
        pushed.keyboard = ALLEGRO_KEYBOARD_EVENT{(ALLEGRO_EVENT_TYPE)type, a};
    else
        pushed.mouse = ALLEGRO_MOUSE_EVENT{(ALLEGRO_EVENT_TYPE)type, a, b, (unsigned)c, wheel};
    const unsigned button_bit = 1u << (c & 31);
    const bool release = type == ALLEGRO_EVENT_MOUSE_BUTTON_UP;
    if (release && (queue.refused_presses & button_bit)) {
        queue.refused_presses &= ~button_bit;
        return;
    }
    const unsigned room = release ? QUEUE_SIZE : QUEUE_SIZE - RELEASE_ROOM;
    if (queue.count >= room && !merge_two_moves(&queue)) {
        ALLEGRO_EVENT &last = waiting(&queue, queue.count - 1);
        if (is_move(pushed) && is_move(last)) {
            pushed.mouse.dz += last.mouse.dz;
            last = pushed;
        }
        if (type == ALLEGRO_EVENT_MOUSE_BUTTON_DOWN) queue.refused_presses |= button_bit;
        return;
    }
    if (type == ALLEGRO_EVENT_MOUSE_BUTTON_DOWN) queue.refused_presses &= ~button_bit;
    waiting(&queue, queue.count) = pushed;
    queue.count += 1;
}
