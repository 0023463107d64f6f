// The sandbox's form readers: the first line of the input is the request's content type (URL-encoded or
// multipart with its boundary), the rest its body.
#include "FuzzMain.h"

#include "peer/HttpPeer.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    const qsizetype lineEnd = input.indexOf('\n');
    peer::Request request;
    request.contentType = lineEnd < 0 ? QByteArray() : input.left(lineEnd);
    request.body = lineEnd < 0 ? input : input.mid(lineEnd + 1);
    const bool read = peer::parseBody(request);
    if (request.form.size() + request.parts.size() > peer::kMaxFormFields ||
        (!read && (!request.form.isEmpty() || !request.parts.isEmpty())))
        __builtin_trap();
    for (const peer::Part &part : std::as_const(request.parts)) {
        if (part.data.size() > request.body.size())
            __builtin_trap();
    }
    const std::optional<peer::Form> form = peer::parseUrlEncoded(request.body);
    if (form && form->size() > peer::kMaxFormFields)
        __builtin_trap();
    return 0;
}
