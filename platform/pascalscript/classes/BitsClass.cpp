#include "pascalscript/classes/ClassRegistration.h"
#include "pascalscript/classes/ObjectAccess.h"

#include <algorithm>
#include <vector>

namespace pascalscript {

namespace {

// A set of bits that a script can size; writing past its end lengthens it.
class BitsObject : public ScriptObject {
public:
    std::vector<bool> bits;
    ChargedBytes charged;
};

// Kept within what a script could sensibly use, so that a stray index ends in an error.
constexpr int64_t maxBits = int64_t(1) << 24;

[[noreturn]] void bitIndexError(int64_t index)
{
    raiseException("Invalid bit index : " + std::to_string(index));
}

void resize(BitsObject& self, int64_t size)
{
    if (size < 0 || size > maxBits)
        bitIndexError(size);
    self.charged.hold(static_cast<size_t>(size) / 8);
    self.bits.resize(static_cast<size_t>(size));
}

BitsObject& bitsOf(CallContext& c)
{
    return selfOf<BitsObject>(c);
}

} // namespace

void registerBits(Registrar& r)
{
    ClassBuilder bits = r.addClass(QStringLiteral("TBits"), QStringLiteral("TObject"));
    bits.setCreate([] { return static_cast<void*>(static_cast<ScriptObject*>(new BitsObject)); });
    bits.addProperty(
        QStringLiteral("Bits"), QStringLiteral("Boolean Integer"),
        [](CallContext& c) {
            const BitsObject& self = bitsOf(c);
            const int64_t index = c.intArg(0);
            if (index < 0 || index >= static_cast<int64_t>(self.bits.size()))
                bitIndexError(index);
            c.returnBool(self.bits[static_cast<size_t>(index)]);
        },
        [](CallContext& c) {
            BitsObject& self = bitsOf(c);
            const int64_t index = c.intArg(0);
            if (index < 0 || index >= maxBits)
                bitIndexError(index);
            if (index >= static_cast<int64_t>(self.bits.size()))
                resize(self, index + 1);
            self.bits[static_cast<size_t>(index)] = c.boolArg(1);
        });
    bits.addProperty(
        QStringLiteral("Size"), QStringLiteral("Integer"),
        [](CallContext& c) { c.returnInt(static_cast<int64_t>(bitsOf(c).bits.size())); },
        [](CallContext& c) { resize(bitsOf(c), c.intArg(0)); });
    // The first bit that is not set; the size when all are.
    bits.addMethod(QStringLiteral("function OpenBit: Integer;"), [](CallContext& c) {
        const std::vector<bool>& set = bitsOf(c).bits;
        RunLimit::spend(RunLimit::stepsFor(set.size() / 8));
        c.returnInt(std::find(set.begin(), set.end(), false) - set.begin());
    });
}

} // namespace pascalscript
