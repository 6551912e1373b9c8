// Global tables and scalars, the shared distance and the screen-stack operations.
#include "game/state.h"

#include <cmath>
#include <cstring>

#include "game/rules.h"

const char STAR_NAMES[STAR_COUNT][STAR_NAME_SIZE] = {
    "Acamar",     "Arcab",    "Acrux",      "Adhara",    "Arneb",     "Antares",   "Arcturus",
    "Atria",      "Beid",     "Betelgeuse", "Botein",    "Beemim",    "Bellatrix", "Bharani",
    "Biham",      "Brachium", "Canopus",    "Capella",   "Castor",    "Chara",     "Cursa",
    "Copernicus", "Chalawan", "Chertan",    "Dabih",     "Dalim",     "Deneb",     "Denebola",
    "Diadem",     "Diphda",   "Dschubba",   "Dziban",    "Edasich",   "Electra",   "Elgafar",
    "Elkurud",    "Elnath",   "Eltanin",    "Enif",      "Errai",     "Fafnir",    "Fang",
    "Fawaris",    "Felis",    "Fomalhaut",  "Fulu",      "Fumal",     "Furud",     "Garnet",
    "Giausar",    "Gienah",   "Ginan",      "Gomeisa",   "Graffias",  "Grumium",   "Gudja",
    "Hadar",      "Haedus",   "Hamal",      "Hassaleh",  "Hatysa",    "Helvetios", "Heze",
    "Tarev",      "Iklil",    "Imai",       "Intercrus", "Izar",      "Iccar",     "Inar",
    "Iaeth",      "Imaous",   "Jabbah",     "Jishui",    "Jax",       "Jalae",     "Jewel",
    "Jumbo",      "Panok",    "Jabear",     "Kakkab",    "Kang",      "Kekouan",   "Keid",
    "Kitalpha",   "Kochab",   "Kolob",      "Kobol",     "Larawag",   "Lesath",    "Libertas",
    "Lich",       "Ossar",    "Laddel",     "Luminous",  "Lasacious", "Tovaris",   "Markab",
    "Matar",      "Mintaka",  "Mentar",     "Menkar",    "Merga",     "Merope",    "Nahn",
    "Naos",       "Nashira",  "Navi",       "Nekkar",    "Nembus",    "Nihal",     "Nunki",
    "Ogma",       "Okab",     "Ohmy",       "Oragami",   "Origen",    "Omanii",    "Obytewa",
    "Oglok",      "Phact",    "Pherkad",    "Pleione",   "Polaris",   "Pollux",    "Procyon",
    "Proxima",    "Polis",    "Quaint",     "Quetzal",   "Qussol",    "Quella",    "Quyaeo",
    "Ququdas",    "Quekak",   "Rasalas",    "Regor",     "Regulus",   "Rigel",     "Revati",
    "Rotenev",    "Rukbat",   "Rastaban",   "Sabik",     "Balvuna",   "Saiph",     "Sargas",
    "Sarin",      "Syrma",    "Spica",      "Sirius",    "Tarazed",   "Taygeta",   "Tejat",
    "Thabit",     "Thuban",   "Tiaki",      "Toliman",   "Umala",     "Ulatte",    "Ubbessa",
    "Umaddem",    "Ummbra",   "Uniqu",      "Uzzaal",    "Vega",      "Veritate",  "Vindetrix",
    "Vedas",      "Vergg",    "Vacant",     "Vucae",     "Vicar",     "Wasat",     "Wazn",
    "Wezen",      "Waiten",   "Wachar",     "Wheelz",    "Wassand",   "Xenno",     "Xyphod",
    "Xu",         "Xaal",     "Xyross",     "Xiggot",    "Xirrks",    "Yed",       "Yildun",
    "Yundun",     "Yavyo",    "Yotrac",     "Yxzoqu",    "Drevo",     "Zaniah",    "Zaurak",
    "Zhang",      "Zibal",    "Zosma",      "Zuben",
};

static constexpr Jkiss32 RNG_START = {123456789u, 234567891u, 345678912u, 456789123u, 0u};

Star stars[STAR_COUNT];
Empire empires[EMPIRE_SLOTS];
Fleet fleets[FLEET_SLOTS];
StandingOrder standing_orders[STAR_COUNT];

int32_t star_count;
int32_t ai_empire_count;
int32_t fleet_high;
int32_t travel_range;
uint64_t tick;
int32_t game_speed;
int32_t launch_count;
int32_t launch_cap;
int32_t autopilot;
int64_t reserved_value;
Jkiss32 rng = RNG_START;

uint64_t battles_fought;

int32_t screen_stack[SCREEN_STACK_SLOTS];
int32_t screen_top;
int32_t paused;
int32_t selected_source;
int32_t selected_target;
float dispatch_amount;
int32_t retreat_allowed;
int32_t instant_box;
int32_t instant_bar;
OrderForm order_form;
int32_t panel_x, panel_y;
int32_t key_code;
float mouse_x, mouse_y;
float press_x, press_y;
float mouse_held;
float release_x, release_y;
float mouse_released;

int32_t display_width, display_height;
float ui_scale;
float inv_w;
float inv_h;

int star_distance(float ax, float ay, float bx, float by) {
    const int dx = (int)(ax - bx);
    const int dy = (int)(ay - by);
    return (int)std::sqrt((double)dx * dx + (double)dy * dy);
}

void screen_push(int state) {
    screen_top += 1;
    screen_stack[screen_top] = state;
}

void screen_pop() {
    screen_stack[screen_top] = 0;
    screen_top -= 1;
}

void screen_replace(int state) {
    screen_stack[screen_top] = state;
}

void set_display_metrics(int width, int height) {
    display_width = width;
    display_height = height;
    inv_w = 10000.0f / (float)display_width;
    ui_scale = (float)display_width / 1920.0f;
    inv_h = 10000.0f / (float)display_height;
}

void reset_program_state() {
    std::memset(stars, 0, sizeof stars);
    std::memset(empires, 0, sizeof empires);
    std::memset(fleets, 0, sizeof fleets);
    std::memset(standing_orders, 0, sizeof standing_orders);
    star_count = ai_empire_count = fleet_high = travel_range = 0;
    tick = 0;
    game_speed = launch_count = launch_cap = autopilot = 0;
    reserved_value = 0;
    battles_fought = 0;
    rng = RNG_START;
    std::memset(screen_stack, 0, sizeof screen_stack);
    screen_top = paused = selected_source = selected_target = 0;
    dispatch_amount = 0;
    retreat_allowed = instant_box = instant_bar = 0;
    order_form = OrderForm{};
    panel_x = panel_y = key_code = 0;
    mouse_x = mouse_y = press_x = press_y = mouse_held = 0;
    release_x = release_y = mouse_released = 0;
    display_width = display_height = 0;
    ui_scale = inv_w = inv_h = 0;
}
