// qelux-sandbox: the platform's API on loopback, from seeded demo data.
#include "ActionRegistry.h"
#include "SandboxServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qelux-sandbox"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The Qelux platform's API on 127.0.0.1, from seeded demo data. "
                       "QELUX_SIGNING_KEY sets the signing key."));
    parser.addHelpOption();
    QCommandLineOption portOption(QStringLiteral("port"),
                                  QStringLiteral("Port on 127.0.0.1 (default 8640, 0 = any)."),
                                  QStringLiteral("N"), QStringLiteral("8640"));
    QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Seed file (JSON)."),
                                  QStringLiteral("FILE"), sandbox::Store::defaultSeedPath());
    parser.addOption(portOption);
    parser.addOption(seedOption);
    // process() answers --help itself and exits on an unknown option.
    parser.process(app);

    QTextStream err(stderr);
    bool portOk = false;
    // toUInt rejects text that is not a number. The range check is needed because the value is
    // later cast to quint16, where 70000 would silently become 4464.
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535) {
        err << "qelux-sandbox: --port wants a number from 0 to 65535\n";
        return 2;
    }
    sandbox::Store store;
    QString error;
    // A seed that is missing or not a JSON object ends the run with status 2, as a bad --port
    // does; failing to listen gives 1.
    if (!store.load(parser.value(seedOption), &error)) {
        err << "qelux-sandbox: " << error << '\n';
        return 2;
    }

    sandbox::SandboxServer server(store, sandbox::SandboxServer::signingKeyFromEnvironment());
    // listen() returns 0 on failure; with --port 0 a free port is picked, and endpoint() then
    // shows the one in use.
    if (!server.listen(quint16(port))) {
        err << "qelux-sandbox: cannot listen on 127.0.0.1:" << port << '\n';
        return 1;
    }
    QTextStream out(stdout);
    out << "qelux-sandbox: listening on " << server.endpoint().toString() << " (seed "
        << parser.value(seedOption) << ", " << sandbox::ActionRegistry::instance().actions().size()
        << " actions)" << Qt::endl;
    // The event loop serves requests until the application quits.
    return app.exec();
}
