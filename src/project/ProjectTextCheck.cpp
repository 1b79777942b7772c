/*
 * Finds, field by field, the characters a Windows-1252 project file would save as "?", and turns
 * that list into the question asked before a save. Each field is encoded whole first, and only a
 * field that loses something is walked character by character to name the culprits. The project
 * name, customer fields and utility name come from the window fields. The currency, carbon
 * footprint and custom control titles come from the project state. Each system's texts follow in
 * the project's own order.
 */
#include "ProjectTextCheck.h"

#include "Cp1252.h"
#include "ProjectState.h"

namespace
{

// The characters of `text` that the code page turns into "?", each once.
QString unencodable(const QString &text)
{
    // Encoding the whole text first lets a field that loses nothing return empty without the
    // per-character pass.
    bool lossless = true;
    EncodeCp1252(text, &lossless);
    if (lossless) return QString();
    QString found;
    for (int i = 0; i < text.size(); ++i) {
        // A letter outside the basic plane is a surrogate pair: judged and listed as one.
        const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        // Steps past the low half of a pair so it is not judged a second time; a high surrogate
        // that ends the text has no partner and is judged alone.
        i += length - 1;
        bool ok = true;
        EncodeCp1252(character, &ok);
        // A character that fails three times in one field is listed once, at the place it was
        // first met.
        if (!ok && !found.contains(character)) found += character;
    }
    return found;
}

void check(std::vector<TUnencodableText> &found, const QString &field, const QString &text)
{
    const QString characters = unencodable(text);
    // Only fields with something lost add an entry, so an empty result means every field encodes
    // without loss.
    if (!characters.isEmpty()) found.push_back({field, characters});
}

} // namespace

std::vector<TUnencodableText> FindTextTheProjectFileCannotHold(const TProjectState &state,
                                                               const TProjectWindowFields &fields)
{
    std::vector<TUnencodableText> found;
    check(found, QStringLiteral("Project"), fields.ProjectNameText());
    // The order of this array is the order in which customer fields appear in the list.
    static const std::pair<const char *, TCustomerField> customer[] = {
        {"Contact", cufContact},  {"Title", cufTitle},     {"Company", cufCompany},
        {"Address", cufAddress},  {"City", cufCity},       {"State", cufState},
        {"Zip", cufZip},          {"Country", cufCountry}, {"Telephone area code", cufTelArea},
        {"Telephone", cufTelNum}, {"Fax", cufFaxNum},      {"E-mail", cufEMail}};
    for (const auto &[name, field] : customer)
        check(found, QString::fromLatin1(name), fields.CustomerFieldText(field));
    check(found, QStringLiteral("Utility"), fields.UtilityNameText());
    check(found, QStringLiteral("User defined currency"), state.Custom_Currency);
    check(found, QStringLiteral("Carbon footprint description"), state.Cfp_Title);
    check(found, QStringLiteral("Custom Control 1"), state.Custom1_Title);
    check(found, QStringLiteral("Custom Control 2"), state.Custom2_Title);
    // SystemsInOrder gives each system in use once, in the project's order; a slot with no record
    // is passed over.
    for (int system : state.SystemsInOrder()) {
        const TXebEnergySystem *s = state.Project_Analysis.GetItems(system);
        if (!s) continue;
        const QString prefix = QStringLiteral("System %1: ").arg(system);
        check(found, prefix + QStringLiteral("Name"), s->Application_Description());
        check(found, prefix + QStringLiteral("Catalog #"), s->Catalog_Number());
        for (int point = 1; point <= FlowPercentCount; ++point)
            check(found, prefix + QStringLiteral("Flow point %1 label").arg(point),
                  s->GetFlow_PercentLabel(point));
    }
    return found;
}

QString UnencodableTextQuestion(const std::vector<TUnencodableText> &found)
{
    QString text =
        QStringLiteral("Project files cannot hold these characters; they would be saved as \"?\":");
    for (const TUnencodableText &entry : found)
        text += QLatin1Char('\r') + entry.Field + QStringLiteral(": ") + entry.Characters;
    text += QStringLiteral("\r\rSave anyway? Choose No to go back and change them.");
    return text;
}
