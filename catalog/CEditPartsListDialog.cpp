/*
 * Edits one catalogue record in a dialog. LoadFrom copies the record's text fields, quantity and
 * price into members, DoDataExchange moves them between members and controls, and StoreInto writes
 * them back into the record as text. The kTextFields table pairs each text member with its record
 * field and its edit by position. The price travels through m_price, kept in hundredths, so the
 * edit shows and reads it in that format.
 */
#include "catalog/CEditPartsListDialog.h"

#include <cstdlib>

#include "catalog/CCatalogItem.h"
#include "drawing/CCatalogueFields.h"
#include "platform/ctl/DataExchange.h"
#include "resources/CatalogTemplates.h"

namespace {

// The record's text fields and the edits that show them, in the order of m_texts.
struct TextField {
    int field;
    int control;
};
// Read by position alongside m_texts, so m_texts must hold no more entries than these seven.
constexpr TextField kTextFields[] = {
    {CCatalogItem::kCategory, IDC_EDIT_CATEGORY},
    {CCatalogItem::kManufacturer, IDC_EDIT_MANUFACTURER},
    {CCatalogItem::kScale, IDC_EDIT_SCALE},
    {CCatalogItem::kType, IDC_EDIT_TYPE},
    {CCatalogItem::kDescription, IDC_EDIT_DESCRIPTION},
    {CCatalogItem::kPartNo, IDC_EDIT_PART_NO},
    {CCatalogItem::kNote, IDC_EDIT_NOTE},
};

}  // namespace

IMPLEMENT_DYNAMIC(CEditPartsListDialog, CDialog)

CEditPartsListDialog::CEditPartsListDialog(CWnd* parent) : CDialog(EditPartsListTemplate(), parent) {
    m_price.Load(CFieldFormat::Hundredths(), m_fPrice);
}

void CEditPartsListDialog::LoadFrom(const CCatalogItem& item) {
    for (size_t text = 0; text < m_texts.size(); ++text) m_texts[text] = item[kTextFields[text].field];
    // A quantity with no leading digits reads as 0.
    m_nQuantity = std::atoi(item[CCatalogItem::kQuantity]);
    // The record's price reads as a typed one does: a text that is no price ("nan", beyond any
    // finite value) is none, 0.
    const CFieldFormat prices = CFieldFormat::Hundredths();
    m_fPrice = 0.0;
    prices.Read(item[CCatalogItem::kPrice], m_fPrice);
    // The edit's text follows the price just read, or 0 when none was read.
    m_price.Load(prices, m_fPrice);
}

void CEditPartsListDialog::StoreInto(CCatalogItem& item) const {
    for (size_t text = 0; text < m_texts.size(); ++text) item[kTextFields[text].field] = m_texts[text];
    // Written back as text: a quantity of 3 becomes "3", and a price of 12.5 becomes "12.50".
    item[CCatalogItem::kQuantity].Format("%d", m_nQuantity);
    item[CCatalogItem::kPrice].Format("%.2f", m_fPrice);
}

void CEditPartsListDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    for (size_t text = 0; text < m_texts.size(); ++text)
        DDX_Text(dx, kTextFields[text].control, m_texts[text]);
    DDX_Text(dx, IDC_EDIT_QUANTITY, m_nQuantity);
    m_price.Exchange(dx, IDC_CATALOG_PRICE, CCatalogueFields::kPrices, CCatalogueFields::kPriceRefused);
    // Exchange runs first, so on a save the value taken is the one just read from the edit.
    if (dx->m_bSaveAndValidate)
        m_fPrice = m_price.Value(CCatalogueFields::kPrices);
}
