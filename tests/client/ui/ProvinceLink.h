#pragma once

#include "ProvinceServer.h"
#include "data/Features.h"
#include "data/UDMClient.h"
#include "rpc/Array.h"
#include "rpc/JsonRpcCodec.h"

#include <QFile>
#include <memory>

// The program's remote-function client pointed, through the ini file beside the program, at
// a stand-in Province server.
class ProvinceLink {
public:
    ProvinceLink()
    {
        QFile ini(DesktopIniPath());
        if (ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
            ini.write(
                QStringLiteral("[Orvel]\r\nServerAddr=127.0.0.1\r\nServerPort=%1\r\n").arg(server.port()).toUtf8());
        ini.close();
        client = std::make_unique<TOrvelClient>();
        OrvelClient = client.get();
    }
    ~ProvinceLink()
    {
        OrvelClient = nullptr;
        QFile::remove(DesktopIniPath());
    }

    // The record or list of records of the last call.
    const rpc::Value& sentValues() const { return server.exchanges().constLast().call.params.value("Values"); }

    ProvinceServer server{std::make_unique<rpc::JsonRpcCodec>()};
    std::unique_ptr<TOrvelClient> client;
};
