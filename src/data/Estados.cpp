/*
 * Returns the 27 state entries, built once on the first call and shared by every later call.
 */
#include "data/Estados.h"

const QStringList &Estados::lista()
{
    // A function-local static is initialised only once, even with concurrent first calls. Entries
    // keep the order written here, which is also the order of their numbers, so "09 - RR" comes
    // between "08 - ES" and "10 - GO".
    static const QStringList lista = {
        QStringLiteral("01 - AC"), QStringLiteral("02 - AL"), QStringLiteral("03 - AP"),
        QStringLiteral("04 - AM"), QStringLiteral("05 - BA"), QStringLiteral("06 - CE"),
        QStringLiteral("07 - DF"), QStringLiteral("08 - ES"), QStringLiteral("09 - RR"),
        QStringLiteral("10 - GO"), QStringLiteral("11 - MA"), QStringLiteral("12 - MT"),
        QStringLiteral("13 - MS"), QStringLiteral("14 - MG"), QStringLiteral("15 - PA"),
        QStringLiteral("16 - PB"), QStringLiteral("17 - PR"), QStringLiteral("18 - PE"),
        QStringLiteral("19 - PI"), QStringLiteral("20 - RJ"), QStringLiteral("21 - RN"),
        QStringLiteral("22 - RS"), QStringLiteral("23 - RO"), QStringLiteral("24 - TO"),
        QStringLiteral("25 - SC"), QStringLiteral("26 - SP"), QStringLiteral("27 - SE"),
    };
    return lista;
}
