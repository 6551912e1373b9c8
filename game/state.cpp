// The world and the session, and the shared distance.
#include "game/state.h"

#include <cmath>

#include "game/rules.h"

// Holds the single world and session that the rest of the program shares, and measures distance in
// whole pixels for the range rule. The references in game/state.h are bound to members of this
// world, so a reset or a restore has to assign into it rather than put another object in its
// place. The display metrics are derived together from one width and height, and a program reset
// clears them along with the world.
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

World world;
Session session;

// Each difference drops its fraction before squaring, and so does the root: from (0, 0) to (3.9,
// 4.9) counts as 3 and 4, giving 5. Squaring in double matters because an int overflows once a
// difference passes 46340.
int star_distance(float ax, float ay, float bx, float by) {
    const int dx = (int)(ax - bx);
    const int dy = (int)(ay - by);
    return (int)std::sqrt((double)dx * dx + (double)dy * dy);
}

// The limit itself is in range, and the truncated distance stretches it by under a pixel: with a
// range of 300, offsets of 300 and 20 measure 300.67, become 300 and pass.
bool within_travel_range(float ax, float ay, float bx, float by) {
    return star_distance(ax, ay, bx, by) <= travel_range;
}

// Both sizes must be above zero, as they are divisors. The interface scale follows width alone:
// 1280 by 720 gives a ui_scale of about 0.667 and an inv_w of 7.8125.
void set_display_metrics(int width, int height) {
    session.display_width = width;
    session.display_height = height;
    session.inv_w = 10000.0f / (float)session.display_width;
    session.ui_scale = (float)session.display_width / (float)REFERENCE_WIDTH;
    session.inv_h = 10000.0f / (float)session.display_height;
}

// Metrics are zero afterwards, so set_display_metrics must run again before anything uses them.
void reset_program_state() {
    world = World{};
    session = Session{};
}
