#include "CheckList.h"

#include "Tip.h"

namespace kit {

bool checksPass(std::initializer_list<Check> checks)
{
    return checksPass(checks, showTip);
}

bool checksPass(std::initializer_list<Check> checks, const std::function<void(const QString &)> &show)
{
    for (const Check &check : checks) {
        if (!check.passes) {
            if (show)
                show(check.message);
            return false;
        }
    }
    return true;
}

} // namespace kit
