#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

class QJsonArray;
class QJsonObject;
class QJsonValue;

namespace kelvora {

// Writes JSON text as QJsonDocument::toJson(QJsonDocument::Indented) does, byte
// for byte, in one pass and without building a document first: building a
// QJsonObject per match entry costs more than everything else a command does
// on a league of 3600 entries. Give the keys of an object in ascending order
// (the order a QJsonObject keeps) to get exactly the text Qt would write.
class TJsonWriter
{
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The name of the next value of the current object (ASCII).
    void Key(const char *name);

    void Value(int number) { Value(qint64(number)); }
    void Value(qint64 number);
    void Value(double number);
    void Value(bool on);
    void Value(const QString &text);
    void Value(const QJsonValue &value);
    void Value(const QJsonObject &object);
    void Value(const QJsonArray &array);
    void Null();
    // A key and its value.
    template<typename T> void Field(const char *name, const T &value)
    {
        Key(name);
        Value(value);
    }

    // The text so far and the final line break.
    QByteArray Finish();

private:
    void StartValue();
    void Close(char bracket);
    void Indent();
    void Number(const QJsonValue &value);
    void String(const QString &text);

    std::string Text;
    // Per open container: how many values it holds so far.
    std::vector<int> Counts;
    bool AfterKey = false;
};

// The text QJsonDocument::toJson(QJsonDocument::Indented) gives for a document
// holding the object or the array.
QByteArray IndentedJson(const QJsonObject &object);
QByteArray IndentedJson(const QJsonArray &array);

} // namespace kelvora
