#include "ui/code_words.h"

#include "calc/bs8110.h"
#include "calc/en1992.h"

namespace punchcheck {

QList<CodeWord> CodeWords(const CodeChoice& choice) {
    if (&choice.code() == &Bs8110()) return {};
    // The boxes show u1, beta VEd, vEd and vRd,c; beta is the case factor.
    const auto beta = [](int caseNumber) { return QString::number(en1992::Beta(caseNumber - 1, true)); };
    return {
        {"Label15", QString("\u03b2VEd =")},
        {"Label19", QString("u1 =")},
        {"Label21", QString("&vEd =")},
        {"Label23", QString("vRd,c =")},
        {"Check1", QString("Case factor \u03b2 :(%1 middle/%2 edge/%3 corner)")
                       .arg(beta(1), beta(2), beta(4))},
    };
}

}  // namespace punchcheck
