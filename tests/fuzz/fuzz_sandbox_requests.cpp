// The sandbox's reading of requests from a connection's bytes: the first byte of the input sets the size of
// the pieces the rest arrives in, as a network would cut it.
#include "FuzzMain.h"

#include "peer/HttpPeer.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype piece = 1 + data[0] % 64;
    const QByteArray input = fuzz::bytes(data + 1, size - 1);
    peer::RequestReader reader;
    for (qsizetype at = 0; at < input.size(); at += piece) {
        reader.feed(input.mid(at, piece));
        while (true) {
            const peer::RequestReader::Outcome outcome = reader.next();
            reader.takeContinue();
            if (outcome == peer::RequestReader::Outcome::NeedMore)
                break;
            if (outcome == peer::RequestReader::Outcome::Refused) {
                if (reader.refusalStatus() < 400)
                    __builtin_trap();
                return 0;
            }
            const peer::Request request = reader.takeRequest();
            if (request.body.size() > peer::Server::kMaxBodyBytes ||
                request.form.size() + request.parts.size() > peer::kMaxFormFields)
                __builtin_trap();
        }
    }
    return 0;
}
