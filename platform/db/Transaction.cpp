#include "db/Transaction.h"

#include "db/Connection.h"

namespace db {

Transaction::Transaction(Connection& connection)
    : connection_(connection)
{
    connection_.beginTransaction();
}

Transaction::~Transaction()
{
    if (!open_)
        return;
    try {
        connection_.rollback();
    } catch (...) {
        // A failed rollback leaves nothing more to undo here; the engine discards the
        // transaction when the connection closes.
    }
}

void Transaction::commit()
{
    connection_.commit();
    open_ = false;
}

} // namespace db
