#pragma once
// The states as the registration's lists show them, "01 - AC" .. "27 - SE":
// the form's state list and the verifier's check read the same entries.
#include <QStringList>

namespace Estados {
const QStringList &lista();
}
