// The schema as an ordered list of migrations; the store applies those above the stored version.
// The SQL is kept to what SQLite and PostgreSQL both accept, except where a comment says otherwise.
#pragma once

#include <span>
#include <string_view>

namespace server::sqlite {

std::span<const std::string_view> Migrations();

}  // namespace server::sqlite
