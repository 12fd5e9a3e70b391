#pragma once
// SearchBoxClient: what a marker search field (SearchBoxEdit) tells its owner. Search types are a
// bit set: 1 marker texts, 2 file names (a set without either counts as file names). Running the
// search and keeping the search history are the client's work.
//
// Not owned by the field and never deleted through this interface. Threads: GUI thread only.
#include <QString>

class SearchBoxClient
{
public:
    /// A recent term was picked from the field's list; `types` are its search types.
    virtual void recentSearchChosen(const QString& term, int types) { (void)term, (void)types; }
    /// A type box was toggled; `types` are the types now chosen.
    virtual void searchTypesChanged(int types) { (void)types; }
    /// Kept for owners that report more than the field does; the field never calls it.
    virtual void searchOptionsChanged(int options) { (void)options; }
    /// A search is to run; an empty term clears the search.
    virtual void search(const QString& term) { (void)term; }

protected:
    SearchBoxClient() = default;
    SearchBoxClient(const SearchBoxClient&) = default;
    SearchBoxClient& operator=(const SearchBoxClient&) = default;
    ~SearchBoxClient() = default;
};
