#pragma once

#include "game/core/Singleton.h"

#include <string>
#include <vector>

namespace game {

// One paid store order whose check is still open.
struct VPayArgs
{
    std::string m_ProductCode;
    std::string m_Order_id;
    std::string m_Amount;

    bool operator==(const VPayArgs&) const = default;
};

// The store orders paid but not yet checked by the pay server, kept under the key "Verification" as JSON
// ({"vPayArgs": [...]}, "no" when none is open) so a restart or a crash keeps them until their check is
// accepted. A stored text that does not read back is moved aside to "Verification.unreadable" (logged), never
// overwritten.
class Verification : public Singleton<Verification>
{
public:
    static constexpr const char* kKey = "Verification";
    static constexpr const char* kUnreadableKey = "Verification.unreadable";

    Verification();

    const std::vector<VPayArgs>& vPayArgs() const { return m_vPayArgs; }

    // A paid order: stored, and its check sent (when a pay server is set).
    void Open(VPayArgs order);
    // The pay server accepted the order's check: it leaves the store.
    void Close(const std::string& orderId);
    // Sends the check of every open order (a restart's leftovers); an order is asked for once per run
    // until answered.
    void CheckOpen();
    // The order's check has been sent and not answered yet.
    bool Checking(const std::string& orderId) const;

    // The JSON text of a list of orders, and back (empty on a text that is not one).
    static std::string ToJson(const std::vector<VPayArgs>& orders);
    static bool FromJson(const std::string& text, std::vector<VPayArgs>& orders);

private:
    void Store() const;
    void SendCheck(const VPayArgs& order);

    std::vector<VPayArgs> m_vPayArgs;
    std::vector<std::string> m_Asked;
};

} // namespace game
