// Bakes the descriptions under art/ into resources/. See art/README.md.

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <set>
#include <thread>

#include "contact_sheet.h"
#include "encode.h"
#include "outline.h"
#include "tables.h"

namespace bake {
namespace {

struct Folders {
    explicit Folders(const fs::path& project)
        : art(project / "art"),
          resources(project / "resources"),
          contact(project / "build/contact"),
          commonFile(art / "shared/common.svg") {}

    // Must be declared before `commonFile`, which is initialised from it; members are initialised
    // in order of declaration.
    fs::path art;
    fs::path resources;
    fs::path contact;
    fs::path commonFile;
};

/// An output in one art set: the unit of work.
struct Job {
    // This and `output` point into the vector of recipes, which has to outlive the jobs without
    // changing.
    const Recipe* recipe;
    const Output* output;
    int scale;
    // Empty until bakePicture fills it; the catalogues and contact sheets read it afterwards.
    Sheet sheet;
};

/// Runs the tasks on BAKE_JOBS threads, or one for each core. Reports every failure before giving up.
void runAll(const std::vector<std::function<void()>>& tasks) {
    std::atomic<size_t> next = 0, failures = 0;
    const auto work = [&] {
        // The atomic increment hands each index to exactly one thread, so the tasks need no lock
        // but must not write to shared data.
        for (size_t task; (task = next++) < tasks.size();) {
            try {
                tasks[task]();
            } catch (const std::exception& error) {
                // An exception that escaped from a thread would end the whole program, so it is
                // reported and counted here.
                fmt::print(stderr, "error: {}\n", error.what());
                ++failures;
            }
        }
    };
    const char* wanted = std::getenv("BAKE_JOBS");
    // The lower limit of 1 covers a BAKE_JOBS that is not a number, which atoi reads as 0, and a
    // core count that is unknown and reported as 0.
    const int count = std::max(wanted ? std::atoi(wanted) : int(std::thread::hardware_concurrency()), 1);
    std::vector<std::jthread> threads;
    for (int i = 0; i < count; ++i) threads.emplace_back(work);
    // Destroying the threads joins them. Only then is the number of failures final.
    threads.clear();
    if (failures > 0) fail("{} pictures failed", failures.load());
}

/// The descriptions that the names mean (a folder, "folder/name" or "name"); all of them for no names.
std::vector<Recipe> findRecipes(const fs::path& art, const std::vector<std::string>& names) {
    // A set gives a fixed order, which directory iteration does not, and keeps a source once even
    // if several names match it.
    std::set<fs::path> paths;
    std::set<std::string> unmatched(names.begin(), names.end());
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(art)) {
        const fs::path& path = entry.path();
        // For art/ui/button.json this is "ui/button" and the folder is "ui", so "ui", "ui/button"
        // and "button" all select it.
        const fs::path name = path.lexically_relative(art).replace_extension();
        const std::string folder = *name.begin();
        if (path.extension() != ".json" || folder == "shared" || folder == "sound" || folder == "music") {
            continue;
        }
        if (names.empty()) paths.insert(path);
        for (const std::string& wanted : names) {
            if (wanted != folder && wanted != name && wanted != name.filename()) continue;
            paths.insert(path);
            unmatched.erase(wanted);
        }
    }
    // One name without a match stops the run before any picture is baked.
    if (!unmatched.empty()) fail("no source is called {}", fmt::join(unmatched, " or "));
    std::vector<Recipe> recipes;
    for (const fs::path& path : paths) recipes.emplace_back(path, art);
    return recipes;
}

// Gives every output a job at scale 1 and, unless its "sets" is "low", another at scale 2. Two
// outputs with the same file are refused, since their jobs would overwrite each other.
std::vector<Job> jobsOf(const std::vector<Recipe>& recipes) {
    std::vector<Job> jobs;
    std::set<std::string> files;
    for (const Recipe& recipe : recipes) {
        for (const Output& output : recipe.outputs) {
            if (!files.insert(output.file()).second) fail("{} is baked twice", output.file());
            jobs.push_back({&recipe, &output, 1, {}});
            if (output.fields.value("sets", "both") != "low") jobs.push_back({&recipe, &output, 2, {}});
        }
    }
    return jobs;
}

void bakePicture(Job& job, const Folders& folders) {
    const Output& output = *job.output;
    const std::string suffix = job.scale == 2 ? "@2x" : "";
    try {
        job.sheet = renderSheet(output, job.scale, folders.commonFile);
        fs::path file = folders.resources / output.file();
        file.replace_filename(file.stem().string() + suffix + file.extension().string());
        writePicture(file, job.sheet.image, output.fields);
        if (output.isPacked()) {
            const std::string table = output.fields["table"];
            writeFile(folders.resources / "frames" / (table + suffix + ".json"), frameTable(job.sheet));
        }
    } catch (const std::exception& error) {
        // Adds the source and the output to the message, because failures from several threads are
        // printed in a mixed order.
        fail("{} ({}): {}", job.recipe->name.string(), output.file(), error.what());
    }
}

void writeCatalogues(const std::vector<Job>& jobs, const Folders& folders) {
    std::map<std::string, Json> catalogues;
    for (const Job& job : jobs) {
        // Entries come from the scale 1 job alone, so an output with two jobs is listed once.
        if (job.scale != 1 || !job.output->fields.contains("catalogue")) continue;
        std::string name = job.recipe->name;
        // Turns a name such as "ui/button" into "ui-button", so that all catalogues lie side by
        // side in one folder.
        std::ranges::replace(name, '/', '-');
        catalogues[name].update(catalogueEntries(*job.output, job.sheet));
    }
    for (const auto& [name, entries] : catalogues) {
        writeFile(folders.resources / "sprites" / (name + ".json"), linePerMember(entries));
    }
}

void writeOutlines(const Recipe& recipe, const Folders& folders) {
    // Outlines are gathered by file before writing, because writeFile replaces a file as a whole
    // and several outputs may share one.
    std::map<std::string, Json> tables;
    for (const Output& output : recipe.outputs) {
        if (!output.fields.contains("outline")) continue;
        const Json& outline = output.fields["outline"];
        tables[outline.at("file")][outline.at("key").get<std::string>()] =
            traceOutlines(output, folders.commonFile);
    }
    for (const auto& [file, table] : tables) writeFile(folders.resources / file, linePerMember(table));
}

/// For each source every frame; for each folder one frame of every strip, in colour and, small, in grey.
void writeContactSheets(const std::vector<Job>& jobs, const Folders& folders) {
    std::map<fs::path, ContactSheet> coloured, grey;
    for (const Job& job : jobs) {
        const fs::path folder = job.recipe->name.parent_path();
        const std::string stem = fs::path(job.output->file()).stem();
        // True for exactly one job of each output: scale 2 where jobsOf made one, otherwise scale
        // 1. Without this test frames would appear twice in the coloured sheets.
        const bool sharpest = job.scale == 2 || job.output->fields.value("sets", "both") == "low";
        for (const Strip& strip : job.output->strips) {
            // A third of the way in: frame 4 of a strip of 12, counted from 0, and frame 0 of a
            // strip of one or two. The index stays inside the strip.
            const Image& sample = job.sheet.frames[strip.first + strip.count / 3].image;
            const std::string label = strip.first == 0 ? stem : strip.fields.value("id", "");
            if (job.scale == 1) grey[folder.string() + "-grey"].add(sample, "");
            if (!sharpest) continue;
            coloured[folder].add(sample, label);
            for (int i = 0; i < strip.count; ++i) {
                coloured[job.recipe->name].add(job.sheet.frames[strip.first + i].image, i == 0 ? label : "");
            }
        }
    }
    std::vector<std::function<void()>> tasks;
    for (const auto& sheet : coloured) {
        // The captured reference names the map's element, not the loop's variable, so it stays
        // valid until runAll returns. Each task writes a sheet of its own.
        tasks.push_back([&] { sheet.second.write(folders.contact / sheet.first, false); });
    }
    for (const auto& sheet : grey) {
        tasks.push_back([&] { sheet.second.write(folders.contact / sheet.first, true); });
    }
    runAll(tasks);
}

// The order matters: the later steps read the sheets that the first runAll fills, and it throws if
// any picture failed, so no catalogue is written from a partial bake.
void bakeAll(const Folders& folders, const std::vector<std::string>& names) {
    const std::vector<Recipe> recipes = findRecipes(folders.art, names);
    std::vector<Job> jobs = jobsOf(recipes);
    std::vector<std::function<void()>> tasks;
    // Each task keeps a reference to its job, so `jobs` must not grow from here on.
    for (Job& job : jobs) tasks.push_back([&] { bakePicture(job, folders); });
    runAll(tasks);
    writeCatalogues(jobs, folders);
    for (const Recipe& recipe : recipes) writeOutlines(recipe, folders);
    writeContactSheets(jobs, folders);
    fmt::print("Baked {} pictures from {} sources; contact sheets are in {}\n", jobs.size(), recipes.size(),
               folders.contact.string());
}

}  // namespace
}  // namespace bake

// Returns 2 for wrong usage, 1 for a failed bake and 0 for success.
int main(int argc, char** argv) {
    if (argc < 2) {
        fmt::print(stderr, "usage: bake PROJECT_FOLDER [SOURCE...]\n");
        return 2;
    }
    try {
        // With no names after the folder the list is empty, which selects every source.
        bake::bakeAll(bake::Folders(bake::fs::absolute(argv[1])), {argv + 2, argv + argc});
    } catch (const std::exception& error) {
        fmt::print(stderr, "error: {}\n", error.what());
        return 1;
    }
}
