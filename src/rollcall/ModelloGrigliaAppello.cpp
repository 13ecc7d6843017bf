/*
 * Builds the roll-call grid model from a fixed table of field names and captions: the first ten
 * entries, or all fourteen for the voting window. Cells are styled by the caption position of
 * their column, and everything else comes from the base model.
 */
#include "ModelloGrigliaAppello.h"

#include "platform/widgets/VbColor.h"

namespace {

struct Colonna
{
    const char *campo;
    const char *didascalia;
};

constexpr Colonna Colonne[] = {
    {"ID", "Id"},           {"IdCondominio", "IdCondominio"}, {"Palazzina", "Edificio"}, {"Scala", "Scala"},
    {"Interno", "Interno"}, {"Nominativo", "Condomino"},      {"Millesimi", "Millesimi"}, {"PRESENZA", "Presenza"},
    {"DELEGA", "Delega"},   {"Delegato", "Delegato"},
    // The vote's columns, shown by the voting window.
    {"Approva", "SI"},      {"NonApprova", "NO"},             {"Astenuto", "Astenuto"}, {"NomeScelto", "indicazione voto"},
};

// The number of leading Colonne entries the roll call shows; the entries after them are the
// vote's.
constexpr int ColonneAppello = 10;

constexpr quint32 SfondoStato = 0x0080FFFF;

CaptionedRecordsetModel::Captions colonneMostrate(bool colonneVoto)
{
    const int mostrate = colonneVoto ? int(std::size(Colonne)) : ColonneAppello;
    CaptionedRecordsetModel::Captions colonne;
    for (int i = 0; i < mostrate; ++i)
        colonne.append({QString::fromLatin1(Colonne[i].campo), QString::fromLatin1(Colonne[i].didascalia)});
    return colonne;
}

} // namespace

ModelloGrigliaAppello::ModelloGrigliaAppello(Recordset *unita, bool colonneVoto, QObject *parent)
    : CaptionedRecordsetModel(unita, colonneMostrate(colonneVoto), parent)
{
}

QVariant ModelloGrigliaAppello::data(const QModelIndex &index, int role) const
{
    // Views ask for the data of an invalid index: nothing, quietly.
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const int mostrata = captionIndex(index.column());
    // Positions 2 to 4 (Palazzina to Interno) and 7 to 12 (PRESENZA to Astenuto) are centred;
    // position 13, NomeScelto, keeps the default alignment.
    if (role == Qt::TextAlignmentRole && ((mostrata >= 2 && mostrata <= 4) || (mostrata >= 7 && mostrata <= 12)))
        return QVariant(Qt::AlignCenter);
    // Only PRESENZA and DELEGA, positions 7 and 8, get SfondoStato, through VbColor::toColor.
    if (role == Qt::BackgroundRole && (mostrata == 7 || mostrata == 8))
        return VbColor::toColor(SfondoStato);
    return CaptionedRecordsetModel::data(index, role);
}
