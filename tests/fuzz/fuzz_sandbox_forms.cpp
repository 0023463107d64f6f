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
    peer::parseBody(request);
    for (const peer::Part &part : std::as_const(request.parts)) {
        if (part.data.size() > request.body.size())
            __builtin_trap();
    }
    peer::parseUrlEncoded(request.body);
    return 0;
}
