#pragma once

#include "ui/common/PagedList.h"

// The paged money records (the balance statement, the income records): 20 rows a page asked with the
// stored user id, rows from "data"."content"; the last page is in once "currentpage" reaches "totalpage"
// or a page brings no rows. A pull-up before any page has arrived asks nothing and says there is no more.
namespace funds {

// A page of an answer: its rows, and whether it is the last.
PagedList::Page readRecordsPage(const QJsonObject &answer);

void configureRecords(PagedList &list);

} // namespace funds
