// Grants and quest counting.
#include "server/service/economy/grant.h"

namespace server {

Outcome<Granted> Grant(GameTx&, int, const std::string&, int) { return Refuse(Data::ERRORCODE::DB_UPDATEFail); }

Outcome<Nothing> CountQuest(GameTx&, int, int) { return Refuse(Data::ERRORCODE::DB_UPDATEFail); }

int LevelOf(const GameTables& tables, int totalExp) {
    for (const auto& row : tables.exp)
        if (row.totalExp > totalExp) return row.level;
    return tables.exp.empty() ? 1 : tables.exp.back().level;
}

}  // namespace server
