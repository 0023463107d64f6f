// Each user's messages: the seed's "messages" without a "userid" go to every user, those with one to that
// user only, and what happens to a user while the sandbox runs (an investment paid) adds one of their own.
// Every user has their own copy of each message, under an id of its own, so that reading it marks it read for
// that user alone ("Cas"/"GetNewsContent" names the message by its id only).
#pragma once

#include "Store.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace sandbox::messages {

// The user's messages, newest first: {"news_id", "news_title", "news_content", "ctime", "is_read"}.
QJsonArray of(Store &store, const QString &userId);
// Whether the user has a message not read yet.
bool hasUnread(Store &store, const QString &userId);
// Marks the message read and returns it; empty when there is none with that id.
QJsonObject read(Store &store, const QString &newsId);
// A new message to the user, now.
void post(Store &store, const QString &userId, const QString &title, const QString &html);

} // namespace sandbox::messages
