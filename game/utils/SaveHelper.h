// SaveHelper: keeps a list under one settings key as the record {"Data": [...]}.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/RecordJson.h"
#include "engine/base/SettingsStore.h"

namespace game
{

template <class T>
struct SaveCell
{
    std::vector<T> Data;

    template <class V>
    void Visit(V& v)
    {
        v("Data", Data);
    }
};

class SaveHelper
{
public:
    // An empty list stores the empty text. The store is not flushed: the caller saves it.
    template <class T>
    static void Save(const std::vector<T>& list, std::string_view key)
    {
        engine::SettingsStore& store = engine::SettingsStore::Current();
        if (list.empty())
        {
            store.SetString(key, "");
            return;
        }
        SaveCell<T> cell;
        cell.Data = list;
        store.SetString(key, engine::RecordJson::ToJson(cell));
    }

    // Appends the stored elements (without clearing `list` first); a missing key or empty text adds
    // nothing. Throws engine::RecordJsonError when the stored text does not read as the record.
    template <class T>
    static void Load(std::vector<T>& list, std::string_view key)
    {
        engine::SettingsStore& store = engine::SettingsStore::Current();
        if (!store.HasKey(key))
            return;
        const std::string text = store.GetString(key, "");
        if (text.empty())
            return;
        SaveCell<T> cell = engine::RecordJson::FromJson<SaveCell<T>>(text);
        list.insert(list.end(), cell.Data.begin(), cell.Data.end());
    }
};

}  // namespace game
